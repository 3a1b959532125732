/*
 * Drives the window loop by putting SDL events in the queue and running passes of the loop by
 * hand, then looks at what reached the session, the director and the store. The fixture opens a
 * demo session with a window at half the design size, and the window works on that session, so it
 * has to be closed first. A pass need not step the game, so tests that depend on game frames use
 * stepOnce, while those about drawing or window state call iterate themselves. Mouse positions
 * count down from the window's top, design positions up from the bottom.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>

#include "app/session.h"
#include "app/window_run.h"
#include "engine/director/director.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/scroll_view.h"
#include "engine/store/store.h"
#include "tests/backend/only_window.h"
#include "tests/harness/harness.h"

namespace {

// The window loop on SDL's dummy video driver, fed events as a desktop would.
class WindowRunTest : public ::testing::Test {
protected:
    milfos::test::TempDir dir;
    std::unique_ptr<milfos::app::Session> session;
    std::unique_ptr<milfos::app::WindowRun> window;

    void SetUp() override {
        // The last argument keeps a driver that the environment already names, so the tests can
        // also be run on a real display.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            GTEST_SKIP() << "no video driver: " << SDL_GetError();
        }
        milfos::app::Options options;
        options.demo = true;
        options.saveDir = dir.path();
        options.seed = 3;
        options.scale = 0.5f;  // 360 x 640: a window point is two design points
        std::string error;
        session = milfos::app::Session::create(options, error);
        ASSERT_TRUE(session) << error;
        window = milfos::app::WindowRun::open(*session, options.scale, std::nullopt, error);
        ASSERT_TRUE(window) << error;
    }

    // The window refers to the session and both use SDL, which fixes this order. It also runs
    // after a skipped or failed SetUp, when one or both pointers may still be empty; resetting
    // those does nothing.
    void TearDown() override {
        window.reset();
        session.reset();
        SDL_Quit();
    }

    kiln::Director& director() { return session->engine().director(); }

    // Passes of the loop until the game has stepped at least once more.
    bool stepOnce() {
        // The frame count is the session's, which goes on in the background too, so this also
        // returns while the game is away. False means that the loop asked to end.
        uint64_t before = session->frame();
        while (session->frame() == before) {
            if (!window->iterate()) {
                return false;
            }
        }
        return true;
    }

    // SDL copies the event into its queue, so the local one may go. The result is 1 only when the
    // event was really queued; a filtered one gives 0.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    void pushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }

    void pushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }

    void pushF11() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F11;
        push(e);
    }
};

TEST_F(WindowRunTest, AClickInTheWindowTapsTheNodeUnderIt) {
    // The demo's sweet sits at design (360, 700): window (180, (1280 - 700) / 2).
    pushMouse(SDL_MOUSEBUTTONDOWN, 180, 290);
    // A step between press and release puts them in separate game frames, as with a real click.
    ASSERT_TRUE(stepOnce());
    pushMouse(SDL_MOUSEBUTTONUP, 180, 290);
    ASSERT_TRUE(stepOnce());
    EXPECT_EQ(session->engine().store().getInt("demo.taps", 0), 1);
    // This point is design (40, 1240), far from the sweet, so the count has to stay at 1.
    pushMouse(SDL_MOUSEBUTTONDOWN, 20, 20);  // the starry sky
    ASSERT_TRUE(stepOnce());
    pushMouse(SDL_MOUSEBUTTONUP, 20, 20);
    ASSERT_TRUE(stepOnce());
    EXPECT_EQ(session->engine().store().getInt("demo.taps", 0), 1);
}

TEST_F(WindowRunTest, MinimisingOrTheSystemSendsTheGameAwayAndBackClosingQuits) {
    struct Case {
        const char* what;
        SDL_Event away;
        SDL_Event back;
    };
    auto windowEvent = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    auto appEvent = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    const Case cases[] = {
        {"minimise and restore", windowEvent(SDL_WINDOWEVENT_MINIMIZED),
         windowEvent(SDL_WINDOWEVENT_RESTORED)},
        {"the system's background and foreground", appEvent(SDL_APP_WILLENTERBACKGROUND),
         appEvent(SDL_APP_DIDENTERFOREGROUND)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(stepOnce());
        push(c.away);
        // One pass is enough for the event to take effect, with no need for a game step.
        ASSERT_TRUE(window->iterate());
        EXPECT_TRUE(director().isAnimationPaused());
        uint64_t frames = director().getTotalFrames();
        // The session's frame count moves on here while the director's must stand still. The two
        // counts are separate, and only the second shows whether the game itself ran.
        ASSERT_TRUE(stepOnce());
        EXPECT_EQ(director().getTotalFrames(), frames) << "no game frames in the background";
        push(c.back);
        ASSERT_TRUE(stepOnce());
        EXPECT_FALSE(director().isAnimationPaused());
        EXPECT_GT(director().getTotalFrames(), frames);
    }

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // The pass that reads the quit event already returns false, so the caller's loop ends without
    // another pass.
    EXPECT_FALSE(window->iterate());
    EXPECT_TRUE(session->over());
}

TEST_F(WindowRunTest, AMinimisedWindowDrawsNothingAndRestoredItDoesNotCatchUpTheTimeAway) {
    // The first pass has to draw something; otherwise an unchanged count while minimised would
    // prove nothing.
    ASSERT_TRUE(window->iterate());
    const uint64_t drawn = window->framesDrawn();
    ASSERT_GT(drawn, 0u);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    for (int i = 0; i < 4; ++i) {  // a second or so away
        ASSERT_TRUE(window->iterate());
    }
    EXPECT_EQ(window->framesDrawn(), drawn) << "nothing drawn while minimised";

    const uint64_t frames = director().getTotalFrames();
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(window->iterate());
    ASSERT_TRUE(window->iterate());
    EXPECT_GT(window->framesDrawn(), drawn);
    // Three frames leave room for the steps that fall due within the two passes, but not for those
    // of the whole time away.
    EXPECT_LE(director().getTotalFrames() - frames, 3u) << "the steps go on from where they were";
}

TEST_F(WindowRunTest, F11TogglesFullscreen) {
    SDL_Window* shown = milfos::test::onlyWindow();
    ASSERT_TRUE(shown);
    auto fullscreen = [&] {
        // The desktop flag is made of several bits and contains the plain fullscreen bit.
        // Comparing the whole mask tells the two modes apart, where a non-zero test would accept
        // either.
        return (SDL_GetWindowFlags(shown) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
               SDL_WINDOW_FULLSCREEN_DESKTOP;
    };
    EXPECT_FALSE(fullscreen());
    pushF11();
    ASSERT_TRUE(window->iterate());
    EXPECT_TRUE(fullscreen());
    pushF11();
    ASSERT_TRUE(window->iterate());
    EXPECT_FALSE(fullscreen());
}

TEST_F(WindowRunTest, TheWheelScrollsTheListUnderThePointerAndEscIsHeardOncePerPress) {
    kiln::ScrollView* list = nullptr;
    for (const auto& child : director().getRunningScene()->getChildren()) {
        // Takes the first scroll view among the scene's direct children and keeps it once found;
        // deeper nodes aren't searched.
        list = list ? list : dynamic_cast<kiln::ScrollView*>(child.get());
    }
    ASSERT_TRUE(list);
    float top = list->getScrollY();
    // The event carries the pointer's position itself, so no mouse movement has to be sent first.
    // The -1 is one notch towards the user.
    auto pushWheel = [&](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = -1;
        e.wheel.preciseY = -1;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        push(e);
    };
    pushWheel(180, 100);  // the sky above the list (design y 1080)
    // The steps give a scroll time to play out, so that the check sees a resting position and not
    // one on the way.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(stepOnce());
    }
    EXPECT_FLOAT_EQ(list->getScrollY(), top);
    pushWheel(180, 540);  // on the list (design y 200)
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(stepOnce());
    }
    // One notch down moves the list by exactly one wheel step. The earlier notch over the sky must
    // have left nothing behind, or the sum would be off.
    EXPECT_FLOAT_EQ(list->getScrollY(), top + kiln::ScrollView::kWheelStep);

    int backs = 0;
    session->engine().events().addKeyListener(
        [&](kiln::Key key) {
            backs += key == kiln::Key::Back ? 1 : 0;
            return true;
        },
        director().getRunningScene());
    // Each key gets a step of its own, so the presses arrive one after another and not in one
    // batch.
    auto pushKey = [&](SDL_Keycode key, Uint8 repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        push(e);
        ASSERT_TRUE(stepOnce());
    };
    pushKey(SDLK_ESCAPE, 0);
    pushKey(SDLK_ESCAPE, 1);  // held: the system's repeats
    pushKey(SDLK_AC_BACK, 0);
    pushKey(SDLK_SPACE, 0);
    // The first Escape and the system's back key count. The held repeat is dropped, and the space
    // bar is not a back key, which leaves two of the four.
    EXPECT_EQ(backs, 2);
}

// A script's screenshot reads the window; the game's own capture is drawn
// at the design size without the overlay.
TEST_F(WindowRunTest, CapturesReadTheDesignAreaTheWindowShows) {
    struct Result {
        bool called = false;
        bool saved = false;
        std::string where;
    };
    auto request = [&](const std::filesystem::path& path, Result& result,
                       kiln::Director::View view) {
        director().requestCapture(
            path.string(),
            [&result](bool ok, const std::string& full) {
                // The answer comes later, during the pass of the loop, and is written through a
                // reference. The results therefore have to live until that pass is over.
                result = {true, ok, full};
            },
            view);
    };
    Result good;
    Result bad;
    Result game;
    // The folder "shots" doesn't exist yet, so the capture has to create it. The second path runs
    // through a plain file, where no folder can be made.
    auto path = dir.path() / "shots" / "shot.png";
    std::ofstream(dir.path() / "file") << "not a folder";
    auto unwritable = dir.path() / "file" / "shot.png";
    request(path, good, kiln::Director::View::Window);
    request(unwritable, bad, kiln::Director::View::Window);
    request(dir.path() / "game.png", game, kiln::Director::View::Game);
    // All three requests are answered within this one pass, the failing one included.
    ASSERT_TRUE(window->iterate());
    ASSERT_TRUE(game.saved);
    auto picture = kiln::decodeImageFile(game.where);
    ASSERT_TRUE(picture);
    // The game's view keeps the design size of 720 x 1280 whatever the window's scale, while the
    // window's view below gives 360 x 640 at scale 0.5.
    EXPECT_EQ(picture->width, 720);
    EXPECT_EQ(picture->height, 1280);
    EXPECT_TRUE(good.saved);
    EXPECT_EQ(good.where, path.string());
    auto image = kiln::decodeImageFile(path.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 360);
    EXPECT_EQ(image->height, 640);
    EXPECT_TRUE(bad.called);
    EXPECT_FALSE(bad.saved);
    EXPECT_EQ(bad.where, unwritable.string()) << "the full path, even when it failed";
}

}  // namespace

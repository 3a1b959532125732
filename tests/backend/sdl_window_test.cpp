/*
 * Opens real SdlWindow objects on SDL's dummy video driver and compares their size and place with
 * the layout asked for. The first two tests start SDL, open one window at a time and quit SDL at
 * the end. The last one needs no SDL start, as it checks the frame correction on plain numbers.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/sdl/sdl_window.h"
#include "tests/backend/only_window.h"

namespace {

TEST(SdlWindow, OpensAsLargeAsTheDisplayAllowsAtTheDesignRatioOrAtTheScaleAsked) {
    // Must come before SDL_Init, which picks the driver. The final 0 keeps a driver already set in
    // the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    struct Case {
        std::optional<float> scale;
        int width;
        int height;  // 0: as large as fits
    };
    const Case cases[] = {{0.5f, 360, 640}, {std::nullopt, 0, 0}};
    for (const Case& c : cases) {
        std::string error;
        kiln::WindowLayout layout;
        if (c.scale) {
            // Without a scale the layout's size stays unset, which leaves the choice of size to
            // open().
            layout.size = kiln::designSizeTimes(*c.scale);
        }
        auto window = kiln::SdlWindow::open("test", layout, error);
        ASSERT_TRUE(window) << error;
        ASSERT_TRUE(window->renderer()) << "some renderer, even without a GPU";
        int w = 0;
        int h = 0;
        // Asks SDL for the size rather than the object under test. The window of the previous pass
        // is already destroyed, so onlyWindow() finds this one.
        SDL_GetWindowSize(milfos::test::onlyWindow(), &w, &h);
        if (c.scale) {
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
            continue;
        }
        // The ratio is 0.5625, so a window 900 high is about 506 wide; the margin allows for whole
        // pixels.
        EXPECT_NEAR(static_cast<double>(w) / h, 720.0 / 1280.0, 0.01);
        EXPECT_LE(h, usable.h);
        EXPECT_GE(h, usable.h * 9 / 10) << "the height limits a tall window on a wide screen";
    }
    SDL_Quit();
}

TEST(SdlWindow, OpensWhereItIsToldAndKnowsItsPlainPlaceThroughFullscreen) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_FALSE(kiln::displayBounds().empty());
    // Hands the queued window events to follow(), as an event loop would. It has to run before
    // each look at place(), so that SDL's reports of moves and resizes have arrived.
    auto pump = [](kiln::SdlWindow& window) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT) {
                window.follow(e.window);
            }
        }
    };
    for (bool fullscreen : {false, true}) {
        SCOPED_TRACE(fullscreen ? "opened fullscreen" : "opened plain");
        std::string error;
        kiln::WindowLayout layout{SDL_Point{30, 40}, SDL_Point{300, 500}, fullscreen};
        auto window = kiln::SdlWindow::open("test", layout, error);
        ASSERT_TRUE(window) << error;
        pump(*window);
        // Opened fullscreen, the window must still report the plain place it was given, not the
        // display's.
        EXPECT_EQ(window->place(), (kiln::WindowPlace{30, 40, 300, 500, fullscreen}));
        window->toggleFullscreen();
        pump(*window);
        if (!fullscreen) {
            EXPECT_EQ(window->place(), (kiln::WindowPlace{30, 40, 300, 500, true}))
                << "the plain place is kept while fullscreen";
            continue;
        }
        SDL_Window* shown = milfos::test::onlyWindow();
        // Moved behind the object's back, through SDL itself, so the window can learn of it only
        // from the events.
        SDL_SetWindowPosition(shown, 50, 60);
        SDL_SetWindowSize(shown, 200, 400);
        pump(*window);
        EXPECT_EQ(window->place(), (kiln::WindowPlace{50, 60, 200, 400, false}))
            << "moved and resized once plain again";
    }
    SDL_Quit();
}

// A window manager that takes the asked place for its frame's pushes the
// client area off it by the frame's top and left edges; only that push is
// undone.
TEST(SdlWindow, IsPutBackWhereItAskedOnlyWhenItsFrameAloneMovedIt) {
    struct Case {
        const char* name;
        SDL_Point now;
        int top;
        int left;
        // Empty when the window should be left where it is.
        std::optional<SDL_Point> back;
    };
    const SDL_Point asked{370, 51};
    // A push is undone when it equals the frame: 370 + 1 and 51 + 20 give {371, 71}. At {371, 91}
    // the window is 40 lower with a top edge of 20, so it stays.
    const Case cases[] = {
        {"pushed by a title bar and a side edge", {371, 71}, 20, 1, asked},
        {"pushed by a title bar alone", {370, 81}, 30, 0, asked},
        {"where it asked", {370, 51}, 20, 1, std::nullopt},
        {"no frame, never moved back", {370, 51}, 0, 0, std::nullopt},
        {"put elsewhere by the manager or the player", {600, 300}, 20, 1, std::nullopt},
        {"moved by more than its frame", {371, 91}, 20, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto back = kiln::placeBackFromTheFrame(asked, c.now, c.top, c.left);
        // Fatal on a mismatch, so c.back is known to hold a value when it is dereferenced below.
        ASSERT_EQ(back.has_value(), c.back.has_value());
        if (back) {
            EXPECT_EQ(back->x, c.back->x);
            EXPECT_EQ(back->y, c.back->y);
        }
    }
}

}  // namespace

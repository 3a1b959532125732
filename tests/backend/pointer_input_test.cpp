/*
 * Feeds hand-made SDL events to PointerInput and checks the touch phase and the design-space
 * location that come out. Press, move and release go through one PointerInput object, which
 * remembers the touch in progress, so their order matters within a test. Wheel events go through a
 * static function and need no such state. The tests share one high-DPI view with side bars, so a
 * mix-up of points, pixels and design units shows in the expected numbers.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/pointer_input.h"

namespace {

using kiln::PointerInput;
using kiln::TouchPhase;

// The default which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks events that SDL
// derives from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike the mouse helpers, x and y here are fractions of the window from 0 to 1, as SDL reports
// fingers.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A 1000 x 1280 window point space on a high-DPI output of twice the pixels:
// the design area is 720 x 1280 points wide, with 140-point bars left and right.
PointerInput::View highDpiView() {
    PointerInput::View view;
    // The box is fitted in output pixels while the window below is in points, and pixelsPerPoint
    // links the two: 1000 x 2 is 2000.
    view.box = kiln::Letterbox::fit(2000, 2560);
    view.pixelsPerPoint = {2, 2};
    view.window = {1000, 1280};
    return view;
}

void expectTouch(const std::optional<PointerInput::Event>& got, TouchPhase phase, kiln::Vec2 at) {
    // Stops this helper before an empty optional is read; the calling test still goes on with its
    // next line.
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->phase, phase);
    EXPECT_NEAR(got->location.x, at.x, 0.01);
    EXPECT_NEAR(got->location.y, at.y, 0.01);
}

TEST(PointerInput, MouseBecomesOneTouchInDesignSpaceWithYUp) {
    PointerInput input;
    auto view = highDpiView();
    EXPECT_FALSE(input.translate(mouseMotion(500, 640), view)) << "no touch while not pressed";
    // The left bar is 140 points wide and SDL counts y from the top, so x is 140 - 140 = 0 and y
    // is 1280 - 1280 = 0, the bottom left corner.
    expectTouch(input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 140, 1280), view),
                TouchPhase::Began, {0, 0});
    expectTouch(input.translate(mouseMotion(500, 320), view), TouchPhase::Moved, {360, 960});
    {
        SCOPED_TRACE("a drag may leave the design area");
        // The position is not clamped: 50 - 140 gives -90, inside the left bar.
        expectTouch(input.translate(mouseMotion(50, 0), view), TouchPhase::Moved, {-90, 1280});
    }
    expectTouch(input.translate(mouseButton(SDL_MOUSEBUTTONUP, 860, 0), view), TouchPhase::Ended,
                {720, 1280});
    EXPECT_FALSE(input.isDown());
}

TEST(PointerInput, PressesThatDoNotStartATouch) {
    auto view = highDpiView();
    struct Case {
        const char* what;
        SDL_Event event;
    };
    const Case cases[] = {
        {"a press in the left bar", mouseButton(SDL_MOUSEBUTTONDOWN, 100, 600)},
        {"a press in the right bar", mouseButton(SDL_MOUSEBUTTONDOWN, 900, 600)},
        {"the right button", mouseButton(SDL_MOUSEBUTTONDOWN, 500, 600, SDL_BUTTON_RIGHT)},
        {"a mouse event SDL made from a finger",
         mouseButton(SDL_MOUSEBUTTONDOWN, 500, 600, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
        {"a release without a press", mouseButton(SDL_MOUSEBUTTONUP, 500, 600)},
    };
    for (const Case& c : cases) {
        // A new object for each case, so a press that was wrongly accepted cannot affect the next
        // one.
        PointerInput input;
        EXPECT_FALSE(input.translate(c.event, view)) << c.what;
        EXPECT_FALSE(input.isDown()) << c.what;
    }
}

TEST(PointerInput, FirstFingerIsTheTouchAndOthersAreIgnored) {
    PointerInput input;
    auto view = highDpiView();
    expectTouch(input.translate(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), view), TouchPhase::Began,
                {360, 640});
    EXPECT_FALSE(input.translate(finger(SDL_FINGERDOWN, 8, 0.6f, 0.6f), view));
    EXPECT_FALSE(input.translate(finger(SDL_FINGERMOTION, 8, 0.6f, 0.7f), view));
    EXPECT_FALSE(input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 600), view))
        << "the mouse waits while a finger is down";
    // Finger 7 still owns the touch after the ignored events. Its y of 0.25 is 320 points from the
    // top, hence 1280 - 320 = 960.
    expectTouch(input.translate(finger(SDL_FINGERUP, 7, 0.5f, 0.25f), view), TouchPhase::Ended,
                {360, 960});
}

TEST(PointerInput, LosingFocusMidPressCancelsTheTouch) {
    PointerInput input;
    auto view = highDpiView();
    ASSERT_TRUE(input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 640), view));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // A focus event carries no position, so the touch is cancelled where it was last seen. The
    // release that comes later then has no touch to end.
    expectTouch(input.translate(focus, view), TouchPhase::Cancelled, {360, 640});
    EXPECT_FALSE(input.translate(mouseButton(SDL_MOUSEBUTTONUP, 500, 640), view));
}

TEST(PointerInput, WheelTurnsOverTheDesignAreaInTheWheelsOwnSense) {
    auto view = highDpiView();
    auto wheel = [](int y, float precise, int x, int mouseX, int mouseY) {
        SDL_MouseWheelEvent e{};
        e.type = SDL_MOUSEWHEEL;
        e.x = x;
        e.y = y;
        e.preciseY = precise;
        e.mouseX = mouseX;
        e.mouseY = mouseY;
        return e;
    };
    struct Case {
        const char* what;
        SDL_MouseWheelEvent event;
        std::optional<float> notches;  // none: no wheel turn
    };
    // SDL marks a flipped wheel in direction and leaves the sign reversed, so a raw 1 is expected
    // to come out as -1.
    SDL_MouseWheelEvent flipped = wheel(1, 1, 0, 500, 640);
    flipped.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_MouseWheelEvent fromFinger = wheel(1, 1, 0, 500, 640);
    fromFinger.which = SDL_TOUCH_MOUSEID;
    const Case cases[] = {
        {"a notch away from the user", wheel(1, 1, 0, 500, 640), 1},
        {"two notches towards the user", wheel(-2, -2, 0, 500, 640), -2},
        {"a touchpad's fraction", wheel(0, -0.3f, 0, 500, 640), -0.3f},
        {"a driver without precise values", wheel(-1, 0, 0, 500, 640), -1},
        {"natural scrolling turned back", flipped, -1},
        {"over the left bar", wheel(1, 1, 0, 100, 640), std::nullopt},
        {"sideways only", wheel(0, 0, 3, 500, 640), std::nullopt},
        {"a wheel SDL made from a finger", fromFinger, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto got = PointerInput::translateWheel(c.event, view);
        // Stops on a mismatch, so below it a turn that was found also has an expected value to
        // read.
        ASSERT_EQ(got.has_value(), c.notches.has_value());
        if (got) {
            EXPECT_FLOAT_EQ(got->notches, *c.notches);
            // All cases that give a turn have the pointer at (500, 640), which is (360, 640) in
            // the design area.
            EXPECT_NEAR(got->location.x, 360, 0.01);
            EXPECT_NEAR(got->location.y, 640, 0.01);
        }
    }
}

}  // namespace

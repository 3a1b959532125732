#include <gtest/gtest.h>

#include "engine/backend/sdl/pointer_input.h"

namespace {

using kiln::PointerInput;
using kiln::TouchPhase;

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
    view.box = kiln::Letterbox::fit(2000, 2560);
    view.pixelsPerPoint = {2, 2};
    view.window = {1000, 1280};
    return view;
}

void expectTouch(const std::optional<PointerInput::Event>& got, TouchPhase phase, kiln::Vec2 at) {
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->phase, phase);
    EXPECT_NEAR(got->location.x, at.x, 0.01);
    EXPECT_NEAR(got->location.y, at.y, 0.01);
}

TEST(PointerInput, MouseBecomesOneTouchInDesignSpaceWithYUp) {
    PointerInput input;
    auto view = highDpiView();
    EXPECT_FALSE(input.translate(mouseMotion(500, 640), view)) << "no touch while not pressed";
    expectTouch(input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 140, 1280), view),
                TouchPhase::Began, {0, 0});
    expectTouch(input.translate(mouseMotion(500, 320), view), TouchPhase::Moved, {360, 960});
    {
        SCOPED_TRACE("a drag may leave the design area");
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
    expectTouch(input.translate(focus, view), TouchPhase::Cancelled, {360, 640});
    EXPECT_FALSE(input.translate(mouseButton(SDL_MOUSEBUTTONUP, 500, 640), view));
}

}  // namespace

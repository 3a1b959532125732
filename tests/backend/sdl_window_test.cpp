#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/sdl/sdl_window.h"
#include "tests/backend/only_window.h"

namespace {

TEST(SdlWindow, OpensAsLargeAsTheDisplayAllowsAtTheDesignRatioOrAtTheScaleAsked) {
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
        auto window = kiln::SdlWindow::open("test", c.scale, error);
        ASSERT_TRUE(window) << error;
        ASSERT_TRUE(window->renderer()) << "some renderer, even without a GPU";
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(milfos::test::onlyWindow(), &w, &h);
        if (c.scale) {
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
            continue;
        }
        EXPECT_NEAR(static_cast<double>(w) / h, 720.0 / 1280.0, 0.01);
        EXPECT_LE(h, usable.h);
        EXPECT_GE(h, usable.h * 9 / 10) << "the height limits a tall window on a wide screen";
    }
    SDL_Quit();
}

}  // namespace

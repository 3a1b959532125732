#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/sdl/offscreen_frame.h"
#include "engine/director/director.h"
#include "engine/media/image.h"
#include "tests/main/main_game_fixture.h"

namespace {

using milfos::test::Harness;

// The top of the stage drawn with the game's own art after a minute of play,
// for a player owning `units` of one factory kind. Saved as PNG when
// MILFOS_SHOT_DIR names a directory, so a person can look at it.
kiln::Image topOfStage(int kind, int units, const std::string& name) {
    Harness harness;
    harness.store().setInt(save::openningDoneFlg.name, 1);
    harness.store().setInt(save::factoryCount(kind).name, units);
    harness.run(MainGame::createScene());
    harness.stepSeconds(60);
    auto frame = kiln::OffscreenFrame::createAtDesignSize();
    if (!frame) {
        return {};
    }
    kiln::Image image = frame->draw(harness.engine().director());
    if (const char* dir = std::getenv("MILFOS_SHOT_DIR")) {
        kiln::savePng(image, (std::filesystem::path(dir) / (name + ".png")).string());
    }
    return image;
}

// Mean absolute difference of two pictures over a band of screen rows (y down),
// right of the line's left end, where invading ukon stand.
double difference(const kiln::Image& a, const kiln::Image& b, int top, int bottom) {
    constexpr int kLeft = 300;
    double sum = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = kLeft; x < a.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            for (int c = 0; c < 3; ++c) {
                sum += std::abs(a.rgba[i + c] - b.rgba[i + c]);
            }
        }
    }
    return sum / ((bottom - top) * (a.width - kLeft) * 3.0);
}

TEST(StagePicture, BeltsShowOnlyAtTheirRates) {
    // Rates 0, about 2e5, 2e8 and 2e11 a second.
    const kiln::Image idle = topOfStage(0, 0, "rate-0");
    if (idle.width == 0) {
        GTEST_SKIP() << "no software renderer";
    }
    const kiln::Image belt1 = topOfStage(4, 4000, "rate-2e5");
    const kiln::Image belt2 = topOfStage(8, 1468, "rate-2e8");
    const kiln::Image all = topOfStage(10, 9092, "rate-2e11");

    // With the stage at its top, stage y maps to screen row 2995 - y.
    auto rows = [](float stageTop, float height) {
        const int top = static_cast<int>(2995 - stageTop);
        return std::pair{top, top + static_cast<int>(height)};
    };
    const auto [b4top, b4bottom] = rows(2642, 25);
    const auto [b1top, b1bottom] = rows(2525, 25);
    EXPECT_GT(difference(idle, all, b4top, b4bottom), 5) << "belt 4 is in the picture";
    EXPECT_LT(difference(idle, belt2, b4top, b4bottom), difference(idle, all, b4top, b4bottom));
    EXPECT_GT(difference(idle, belt1, b1top, b1bottom), 5) << "belt 1 is in the picture";
}

}  // namespace

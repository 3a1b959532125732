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

// Mean absolute difference of two pictures over a band of screen rows (y down).
double difference(const kiln::Image& a, const kiln::Image& b, int top, int bottom) {
    double sum = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            for (int c = 0; c < 3; ++c) {
                sum += std::abs(a.rgba[i + c] - b.rgba[i + c]);
            }
        }
    }
    return sum / ((bottom - top) * a.width * 3.0);
}

struct PictureCase {
    const char* name;
    int kind;  // the player owns `units` of this factory kind
    int units;
    int topBelt;  // the highest belt running, 0 for none
};

class StagePicture : public ::testing::TestWithParam<PictureCase> {};

// The top of the stage drawn with the game's own art after a minute of play.
// Saved as PNG when MILFOS_SHOT_DIR names a directory, so a person can look
// at it. Hiding the highest belt must change the picture where it runs.
TEST_P(StagePicture, TheHighestBeltIsInThePicture) {
    const PictureCase c = GetParam();
    Harness harness;
    harness.store().setInt(save::openningDoneFlg.name, 1);
    harness.store().setInt(save::factoryCount(c.kind).name, c.units);
    harness.run(MainGame::createScene());
    harness.stepSeconds(60);
    auto frame = kiln::OffscreenFrame::createAtDesignSize();
    if (!frame) {
        GTEST_SKIP() << "no software renderer";
    }
    const kiln::Image shown = frame->draw(harness.engine().director());
    if (const char* dir = std::getenv("MILFOS_SHOT_DIR")) {
        kiln::savePng(shown,
                      (std::filesystem::path(dir) / (std::string(c.name) + ".png")).string());
    }
    kiln::Node* belt = harness.find("belt" + std::to_string(c.topBelt));
    if (c.topBelt == 0) {
        EXPECT_EQ(harness.find("belt1"), nullptr);
        return;
    }
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(harness.find("belt" + std::to_string(c.topBelt + 1)), nullptr);
    belt->setVisible(false);
    const kiln::Image hidden = frame->draw(harness.engine().director());
    // With the stage at its top, stage y maps to screen row 2995 - y; a belt hangs below its y.
    const int top = static_cast<int>(2995 - belt->getPositionY());
    const int height = static_cast<int>(belt->getContentSize().height);
    EXPECT_GT(difference(shown, hidden, top + height / 4, top + height * 3 / 4), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, StagePicture,
    ::testing::Values(PictureCase{"rate-0", 0, 0, 0}, PictureCase{"rate-2e5", 4, 4000, 1},
                      PictureCase{"rate-2e8", 8, 1468, 2}, PictureCase{"rate-2e11", 10, 9092, 4}),
    [](const auto& param) { return std::string(param.param.name).replace(4, 1, "_"); });

}  // namespace

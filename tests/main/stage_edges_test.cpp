// The stage's edges as drawn: the top bar hides what scrolls under it, and
// at the foot of the stage the console meets the last factory band.
#include <gtest/gtest.h>

#include "core/save_data.h"
#include "engine/backend/sdl/offscreen_frame.h"
#include "engine/director/director.h"
#include "engine/media/image.h"
#include "engine/scene/scroll_view.h"
#include "game/main/main_game.h"
#include "tests/harness/harness.h"

namespace {

using milfos::test::Harness;

// Mean brightness (0-255) of a box of design space, y up.
double brightness(const kiln::Image& image, int left, int bottom, int width, int height) {
    double sum = 0;
    for (int y = bottom; y < bottom + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const uint8_t* p =
                &image.rgba[(static_cast<std::size_t>(1279 - y) * image.width + x) * 4];
            sum += (p[0] + p[1] + p[2]) / 3.0;
        }
    }
    return sum / (width * height);
}

class StageEdges : public ::testing::Test {
protected:
    void SetUp() override {
        save::write(save::openningDoneFlg, 1);
        save::flush();
        harness.run(MainGame::createScene());
        harness.step(5);
        stage = dynamic_cast<kiln::ScrollView*>(harness.find("stage"));
        ASSERT_NE(stage, nullptr);
        frame = kiln::OffscreenFrame::createAtDesignSize();
        if (!frame) {
            GTEST_SKIP() << "no software renderer";
        }
    }
    kiln::Image draw() { return frame->draw(harness.engine().director()); }

    Harness harness;
    kiln::ScrollView* stage = nullptr;
    std::unique_ptr<kiln::OffscreenFrame> frame;
};

TEST_F(StageEdges, NothingShowsThroughTheTopBar) {
    stage->jumpToBottom();  // factory bands under the bar
    harness.step();
    const kiln::Image over = draw();
    stage->setVisible(false);
    const kiln::Image bare = draw();
    // The bar's middle, between its rounded corners and under the labels' sides.
    for (int x : {60, 640}) {
        EXPECT_NEAR(brightness(over, x, 1200, 20, 70), brightness(bare, x, 1200, 20, 70), 0.5)
            << "the stage shows through the bar at x " << x;
    }
}

TEST_F(StageEdges, NoBlackShowsUnderTheLastBand) {
    stage->jumpToBottom();
    harness.step();
    const kiln::Image foot = draw();
    // The last band ends 275 up the stage; the console stands under it.
    for (int y = 230; y < 280; y += 5) {
        EXPECT_GT(brightness(foot, 0, y, 720, 1), 12) << "a black row at y " << y;
    }
}

}  // namespace

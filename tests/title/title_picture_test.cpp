// The title after the first round as drawn: the buttons stand on clear sky,
// and the new-round dialog dims the title behind it.
#include <gtest/gtest.h>

#include "core/save_data.h"
#include "engine/backend/sdl/offscreen_frame.h"
#include "engine/director/director.h"
#include "engine/media/image.h"
#include "game/title/title_scene.h"
#include "tests/harness/harness.h"

namespace {

using milfos::test::Harness;

const uint8_t* pixel(const kiln::Image& image, int x, int y) {
    return &image.rgba[(static_cast<std::size_t>(1279 - y) * image.width + x) * 4];
}

class TitlePicture : public ::testing::Test {
protected:
    void SetUp() override {
        save::write(save::ending, true);
        save::flush();
        harness.run(TitleScene::createScene());
        harness.stepSeconds(3.5);  // past the splash
        frame = kiln::OffscreenFrame::createAtDesignSize();
        if (!frame) {
            GTEST_SKIP() << "no software renderer";
        }
    }
    kiln::Image draw() { return frame->draw(harness.engine().director()); }

    Harness harness;
    std::unique_ptr<kiln::OffscreenFrame> frame;
};

// The ukon is yellow and the submarine orange; the sky under the buttons is
// blue, so a warm pixel there is a figure the button hides.
TEST_F(TitlePicture, NoFigureOfTheTitleHidesUnderItsButtons) {
    for (const char* name : {"TitleContinueButton", "TitleNextRoundButton"}) {
        kiln::Node* button = harness.find(name);
        ASSERT_NE(button, nullptr) << name;
        const kiln::Size size = button->getContentSize();
        const kiln::Rect box =
            button->getNodeToWorldTransform().applyRect({0, 0, size.width, size.height});
        button->setVisible(false);
        const kiln::Image sky = draw();
        button->setVisible(true);
        int warm = 0;
        for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y) {
            for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
                const uint8_t* p = pixel(sky, x, y);
                warm += p[0] > 180 && p[1] > 90 && p[2] < 110;
            }
        }
        EXPECT_EQ(warm, 0) << name << " covers part of a figure";
    }
}

TEST_F(TitlePicture, TheDialogDimsTheTitleAroundIt) {
    const kiln::Image before = draw();
    ASSERT_TRUE(harness.tap("TitleNextRoundButton"));
    harness.step(30);
    const kiln::Image open = draw();
    // The Earth at the top right, and the lower button, both outside the dialog.
    for (kiln::Vec2 at : {kiln::Vec2{560, 1120}, kiln::Vec2{250, 290}}) {
        const uint8_t* was = pixel(before, static_cast<int>(at.x), static_cast<int>(at.y));
        const uint8_t* now = pixel(open, static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_LT(now[0] + now[1] + now[2], (was[0] + was[1] + was[2]) * 3 / 4)
            << "at (" << at.x << ", " << at.y << ")";
    }
}

}  // namespace

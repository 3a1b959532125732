// The opening as drawn at the foot of its scroll: its button whole on screen
// and clear of the story's panels, and no band of black between the picture
// and the banner.
#include <gtest/gtest.h>

#include <cmath>

#include "core/save_data.h"
#include "engine/backend/sdl/offscreen_frame.h"
#include "engine/director/director.h"
#include "engine/media/image.h"
#include "engine/scene/scroll_view.h"
#include "game/main/main_game.h"
#include "tests/harness/harness.h"

namespace {

using milfos::test::Harness;

constexpr int kBannerHeight = 100;

// The mean brightness (0-255) of a box of design space, y up.
double brightness(const kiln::Image& image, const kiln::Rect& box) {
    double sum = 0;
    int count = 0;
    for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y) {
        for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
            const std::size_t i = (static_cast<std::size_t>(1279 - y) * image.width + x) * 4;
            sum += 0.2126 * image.rgba[i] + 0.7152 * image.rgba[i + 1] + 0.0722 * image.rgba[i + 2];
            ++count;
        }
    }
    return count ? sum / count : 0;
}

TEST(OpeningPicture, TheButtonStandsWholeOnAnEmptyFootThatMeetsTheBlackWithoutAnEdge) {
    Harness harness;
    harness.run(MainGame::createScene());
    harness.step(2);
    auto* scroll = dynamic_cast<kiln::ScrollView*>(harness.find("openingScroll"));
    ASSERT_NE(scroll, nullptr);
    scroll->jumpToBottom();
    kiln::Node* next = harness.find("openingNext");
    ASSERT_NE(next, nullptr);
    const kiln::Size size = next->getContentSize();
    const kiln::Rect button =
        next->getNodeToWorldTransform().applyRect({0, 0, size.width, size.height});
    EXPECT_GE(button.minX(), 0);
    EXPECT_LE(button.maxX(), 720) << "the button runs off the right edge";
    EXPECT_GE(button.minY(), kBannerHeight) << "the banner covers the button";

    auto frame = kiln::OffscreenFrame::createAtDesignSize();
    if (!frame) {
        GTEST_SKIP() << "no software renderer";
    }
    next->setVisible(false);
    const kiln::Image shown = frame->draw(harness.engine().director());
    // Under the button lies the dark foot of space, not a lit panel.
    EXPECT_LT(brightness(shown, button), 30);
    // The picture ends at 130; the rows just over its edge match the black
    // under it, where a light edge would show as a strip over the banner.
    const double picture = brightness(shown, {0, 131, 720, 4});
    const double under = brightness(shown, {0, kBannerHeight, 720, 26});
    EXPECT_LT(std::abs(picture - under), 6) << picture << " over " << under;
}

}  // namespace

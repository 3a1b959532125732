#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/armature/armature.h"
#include "engine/backend/sdl/offscreen_frame.h"
#include "engine/director/director.h"
#include "engine/media/image.h"
#include "engine/scene/scroll_view.h"
#include "game/main/main_game.h"
#include "host/desktop/ad_cards.h"
#include "tests/harness/harness.h"

namespace {

// Mean brightness (0 to 255) of a rectangle of the frame, in design points.
double brightness(const kiln::Image& frame, int left, int bottom, int width, int height) {
    double sum = 0;
    for (int y = bottom; y < bottom + height; ++y) {
        const int row = frame.height - 1 - y;  // pixels run from the top
        for (int x = left; x < left + width; ++x) {
            const auto* p = &frame.rgba[(static_cast<std::size_t>(row) * frame.width + x) * 4];
            sum += (p[0] + p[1] + p[2]) / 3.0;
        }
    }
    return sum / (width * height);
}

// How many pixels of the frame are near white.
int glowingPixels(const kiln::Image& frame) {
    int count = 0;
    for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
        count += frame.rgba[i] + frame.rgba[i + 1] + frame.rgba[i + 2] > 3 * 220 ? 1 : 0;
    }
    return count;
}

// Draws the main scene as the player sees it; with MILFOS_SHOT_DIR set, the
// frames are kept there as PNGs for looking at them.
class InvasionPicture : public ::testing::Test {
protected:
    void SetUp() override {
        frame = kiln::OffscreenFrame::createAtDesignSize();
        ASSERT_TRUE(frame);
        harness.store().setInt("openningDoneFlg", 1);
        harness.store().setDouble("_chinsuko", 5000);
        harness.run(MainGame::createScene());
        harness.step();
        game = harness.scene()->getChildByTag<MainGame>(MainGame::kTag);
        ASSERT_NE(game, nullptr);
    }

    kiln::Image draw(const std::string& name) {
        kiln::Image pixels = frame->draw(harness.engine().director());
        if (const char* dir = std::getenv("MILFOS_SHOT_DIR")) {
            kiln::savePng(pixels, std::string(dir) + "/" + name + ".png");
        }
        return pixels;
    }

    milfos::test::Harness harness;
    std::unique_ptr<kiln::OffscreenFrame> frame;
    MainGame* game = nullptr;
};

TEST_F(InvasionPicture, TheUkonShowsOnTheLineAndTheBeamLightsTheScreen) {
    harness.stepSeconds(44);
    const kiln::Image waiting = draw("before_invasion");
    harness.stepSeconds(1.5);
    ASSERT_NE(game->getStage()->getChildByTag(MainGame::kUkonTag), nullptr);
    const kiln::Image invaded = draw("invasion");
    // The ukon's picture stands at the left end of the line, 880 up the screen.
    EXPECT_GT(
        std::abs(brightness(invaded, 30, 830, 100, 100) - brightness(waiting, 30, 830, 100, 100)),
        10);

    // Either picture, whichever the blink shows.
    ASSERT_TRUE(harness.tap("ukon") || harness.tap("ukonBlink"));
    harness.stepSeconds(1.0);
    const kiln::Image beam = draw("beam_half_way");
    EXPECT_GT(glowingPixels(beam), 2 * glowingPixels(invaded)) << "the beam crosses the screen";
}

// The corner card of the simulated ads stays on screen over the beam: the
// beam's caption keeps below it for the whole animation.
TEST_F(InvasionPicture, TheBeamsCaptionStaysClearOfTheCornerCard) {
    const auto card = host::ad_cards::native("ad");
    const kiln::Rect corner = card->getBoundingBox();
    harness.stepSeconds(45.5);
    ASSERT_TRUE(harness.tap("ukon") || harness.tap("ukonBlink"));
    harness.step();
    auto* beam = dynamic_cast<kiln::Armature*>(game->getChildByName("animation"));
    ASSERT_NE(beam, nullptr);
    kiln::Node* caption = beam->getBone("caption");
    ASSERT_NE(caption, nullptr);
    float highest = 0;
    for (int frames = 0; frames < 120 && game->getChildByName("animation"); ++frames) {
        if (caption->getOpacity() > 0 && caption->isVisible()) {
            const kiln::Size size = caption->getContentSize();
            const kiln::Rect shown =
                caption->getNodeToWorldTransform().applyRect({0, 0, size.width, size.height});
            highest = std::max(highest, shown.maxY());
        }
        harness.step();
    }
    EXPECT_GT(highest, 0) << "the caption showed";
    EXPECT_LE(highest, corner.minY()) << "the caption slides under the card";
}

}  // namespace

// Where the main stage, its head-up display and the factory popup put things,
// drawn with the game's own pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend/sdl/offscreen_frame.h"
#include "engine/media/image.h"
#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "game/factories/factory.h"
#include "host/desktop/ad_cards.h"
#include "tests/layout/screen_fixture.h"

namespace {

using milfos::test::Placed;
using milfos::test::Shown;

// Starts the main stage and checks it in two ways. Three tests compare node positions, orders and
// world boxes with expected values: the stage with its display, the notice marks and the factory
// popup. The other two jump the stage to its foot, draw it off screen and read pixels, and are
// skipped where there is no renderer. All begin with start(), which sets the game pointer the rest
// depend on, and saves a test needs must be written before that call. Scene y grows upwards while
// picture rows run downwards, so the pixel tests turn one into the other with 1280 - y.
class StageLayout : public milfos::test::BothLanguages {
protected:
    void start() {
        game = startMainGame();
        ASSERT_NE(game, nullptr);
    }
    // Needs start() first, and kind must be a valid index into the factories. The button is found
    // by tag, as it is for the reference pictures.
    kiln::Node& bandButton(int kind) {
        return *game->getFactories()[kind]->getChildByTag(Factory::kButtonTag);
    }
    // Null until start() has run.
    MainGame* game = nullptr;
};

TEST_P(StageLayout, TheStageAndTheHud) {
    start();
    expectLayout(
        harness,
        {
            {.node = "stage", .at = {0, 0}, .anchor = {0, 0}, .z = 2},
            {.node = "bg_gray.png", .at = {360, 0}, .anchor = {0.5f, 1}, .scale = 1.122f, .z = 5},
            {.node = "stockLabel", .at = {360, -1}, .anchor = {0.5f, 1}, .z = 5},
            {.node = "productRateLabel", .at = {360, -46}, .anchor = {0.5f, 1}, .z = 5},
            {.node = "settingsButton", .at = {600, 1160}, .anchor = {1, 1}, .z = 5},
            {.node = "cameraButton", .at = {710, 1165}, .anchor = {1, 1}, .scale = 0.95f, .z = 5},
            {.node = "bottomUIsupport.png", .at = {0, 0}, .anchor = {0, 0}},
            {.node = "homeButton", .at = {5, 120}, .anchor = {0, 0}, .scale = 1.0f},
            {.node = "shopButton", .at = {180, 120}, .anchor = {0, 0}, .scale = 1.0f},
            {.node = "collectionButton", .at = {355, 120}, .anchor = {0, 0}, .scale = 1.0f},
            {.node = "storyButton", .at = {530, 120}, .anchor = {0, 0}, .scale = 1.0f},
            {.node = "storyIcon", .shown = Shown::no},
            {.node = "talkIcon", .shown = Shown::no},
            {.node = "shop_new.png", .at = {620, 1060}, .scale = 0.8f, .shown = Shown::no},
            {.node = "submarine", .anchor = {1, 0.5f}, .scale = 1.0f, .z = 27},
            {.node = "progressBar/progressBar.png", .at = {0, 2380}, .anchor = {0, 1}, .z = 10},
            {.node = "progressMarker", .anchor = {1, 0}, .z = 11},
        });
    // The submarine moves, so its place is left out of the table and checked here with slack: y
    // may lie anywhere from 2529.99 to 2540.01.
    EXPECT_NEAR(node("submarine").getPositionX(), 700, 0.01);
    EXPECT_NEAR(node("submarine").getPositionY(), 2535, 5.01);  // it bobs by 5
    EXPECT_EQ(node("talkIcon").getParent()->getPosition(), kiln::Vec2(720, 1060));

    // The HUD is whole on the screen, its buttons apart, its labels on the band,
    // and the banner under the menu covers none of it.
    kiln::Node* banner = overlay().getChildByName(host::ad_cards::kBanner);
    ASSERT_NE(banner, nullptr);
    const kiln::Rect band = milfos::test::worldBox(node("bg_gray.png"));
    milfos::test::expectLabelsInside(node("stockLabel"), band, "the grey band");
    milfos::test::expectLabelsInside(node("productRateLabel"), band, "the grey band");
    for (const char* control : {"settingsButton", "cameraButton", "homeButton", "shopButton",
                                "collectionButton", "storyButton"}) {
        SCOPED_TRACE(control);
        const kiln::Rect box = milfos::test::worldBox(node(control));
        EXPECT_TRUE(milfos::test::contains(milfos::test::kDesignArea, box));
        // Boxes that merely touch have no shared area, so a button may stand right against the
        // banner.
        EXPECT_EQ(milfos::test::overlap(box, milfos::test::worldBox(*banner)), 0);
    }
    std::vector<kiln::Node*> hud;
    for (const char* control : {"settingsButton", "cameraButton", "homeButton", "shopButton",
                                "collectionButton", "storyButton"}) {
        hud.push_back(&node(control));
    }
    for (std::size_t i = 0; i < hud.size(); ++i) {
        // Starting at i + 1 tests each pair once and no button against itself: 15 pairs for the
        // six buttons.
        for (std::size_t j = i + 1; j < hud.size(); ++j) {
            EXPECT_EQ(milfos::test::overlap(milfos::test::worldBox(*hud[i]),
                                            milfos::test::worldBox(*hud[j])),
                      0)
                << hud[i]->getName() << " and " << hud[j]->getName();
        }
    }
}

TEST_P(StageLayout, TheNoticeMarks) {
    start();
    game->menuMarkUkon();
    game->menuMarkItemOn();
    game->menuMarkCollectionOn();
    settle();
    // The marks are found by tag. Each sits 115 to the right of and 70 above the corner of a menu
    // button: 5, 180 and 355 become 120, 295 and 470, and 120 becomes 190. Moving the menu buttons
    // means moving these too.
    expectLayout(harness,
                 {
                     {.node = "#10002", .at = {120, 190}, .anchor = {0, 0}, .scale = 1.0f, .z = 2},
                     {.node = "#10003", .at = {295, 190}, .anchor = {0, 0}, .scale = 1.0f, .z = 2},
                     {.node = "#10004", .at = {470, 190}, .anchor = {0, 0}, .scale = 1.0f, .z = 2},
                 });
}

TEST_P(StageLayout, TheFactoryPopup) {
    // Written before start(), which creates the scene.
    save::write(save::chinsuko, 10'000.0);
    start();
    harness.tapNode(bandButton(0));
    settle();
    expectLayout(harness,
                 {
                     // The blocker grows from the screen's centre, and stands in front of
                     // the bottom menu so that it covers the menu too.
                     {.node = "factoryPopup", .at = {360, 640}, .scale = 1.0f, .z = 21},
                     {.node = "bg_opacity.png", .at = {360, 640}, .z = 3},
                     {.node = "factoryPopup > #10", .at = {360, 640}, .scale = 1.125f, .z = 0},
                     {.node = "popupBuyButton", .at = {360, 330}, .scale = 1.125f, .z = 3},
                     {.node = "popupCloseButton",
                      .at = {660, 1020},
                      .scale = 1.4f,
                      .z = 3,
                      .rotation = 45.0f},
                     {.node = "factoryPopup > #363", .at = {160, 450}, .anchor = {0, 0}, .z = 3},
                     {.node = "factoryPopup > #364", .at = {160, 400}, .anchor = {0, 0}, .z = 3},
                 });
    EXPECT_EQ(node("factoryPopup").getTag(), 710);
    const kiln::Rect picture = milfos::test::worldBox(node("factoryPopup > #10"));
    milfos::test::expectLabelsInside(node("factoryPopup"), picture, "the popup picture");
    EXPECT_TRUE(milfos::test::contains(picture, milfos::test::worldBox(node("popupBuyButton"))));
    // Only the centre of the close button has to be on the picture. It stands near the upper right
    // corner, so its turned box may reach over the edge.
    EXPECT_TRUE(picture.containsPoint(
        milfos::test::centreOf(milfos::test::worldBox(node("popupCloseButton")))));
    milfos::test::expectButtonsApart(node("factoryPopup"));
}

}  // namespace

namespace {

// At the foot of the stage the last factory band meets the bottom menu: no
// unpainted black strip between them.
TEST_P(StageLayout, NoBlackStripUnderTheLastBand) {
    start();
    game->getStage()->jumpToBottom();
    // One step lets the jump take effect before the frame is drawn.
    harness.step();
    auto frame = kiln::OffscreenFrame::createAtDesignSize();
    if (!frame) {
        GTEST_SKIP() << "no software renderer";
    }
    const kiln::Image shown = frame->draw(harness.engine().director());
    // An aid for looking at the result by eye; the check below does not depend on it.
    if (const char* dir = std::getenv("MILFOS_SHOT_DIR")) {
        kiln::savePng(shown, (std::filesystem::path(dir) / "stage_foot.png").string());
    }
    const float menuTop = milfos::test::worldBox(node("bottomUIsupport.png")).maxY();
    int blackRows = 0;
    // The 60 rows just above the menu. With the menu's top at y = 200 these are picture rows 1020
    // to 1079, counted from the top.
    for (int y = 1280 - static_cast<int>(menuTop) - 60; y < 1280 - static_cast<int>(menuTop); ++y) {
        bool black = true;
        // Looks at every fourth pixel and leaves the row at the first one that is not black, so
        // dark art counts only if it spans the whole row.
        for (int x = 0; x < shown.width && black; x += 4) {
            const std::size_t i = (static_cast<std::size_t>(y) * shown.width + x) * 4;
            // Below 8 in all three colours passes for black, which allows for slight shading;
            // alpha is not looked at.
            black = shown.rgba[i] < 8 && shown.rgba[i + 1] < 8 && shown.rgba[i + 2] < 8;
        }
        blackRows += black ? 1 : 0;
    }
    EXPECT_EQ(blackRows, 0) << "black rows just over the bottom menu (top at " << menuTop << ")";
}

// The top bar hides what scrolls under it: the bar looks the same whatever
// part of the stage lies beneath.
TEST_P(StageLayout, NothingShowsThroughTheTopBar) {
    start();
    auto frame = kiln::OffscreenFrame::createAtDesignSize();
    if (!frame) {
        GTEST_SKIP() << "no software renderer";
    }
    // Kept while the same frame object draws again further down, so the two pictures differ only
    // by the scroll and the one step between them.
    const kiln::Image atTop = frame->draw(harness.engine().director());
    game->getStage()->jumpToBottom();
    harness.step();
    const kiln::Image atFoot = frame->draw(harness.engine().director());
    const kiln::Rect bar = milfos::test::worldBox(node("bg_gray.png"));
    double sum = 0;
    int count = 0;
    // The bar's upper edge gives the first row and its lower edge the end: a bar from y = 1170 to
    // 1280 covers rows 0 to 109.
    for (int y = 1280 - static_cast<int>(bar.maxY()); y < 1280 - static_cast<int>(bar.minY());
         ++y) {
        for (int x = 0; x < atTop.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * atTop.width + x) * 4;
            for (int c = 0; c < 3; ++c) {
                // Absolute differences, so a lighter pixel can't cancel a darker one.
                sum += std::abs(atTop.rgba[i + c] - atFoot.rgba[i + c]);
                ++count;
            }
        }
    }
    // The mean is taken over the three colours across the full width of those rows. Less than one
    // shade of 255 leaves room for a small change, such as a digit in a label, but not for art
    // showing through the whole bar.
    EXPECT_LT(sum / count, 1.0) << "the bar " << milfos::test::describe(bar)
                                << " changes as the stage scrolls";
}

// Covers all five tests, including the two written after the first namespace block closes, in both
// languages: ten runs.
INSTANTIATE_TEST_SUITE_P(Languages, StageLayout, milfos::test::kBothLanguages,
                         milfos::test::languageName);

}  // namespace

/*
 * Turns the wheel at a point of the main scene and measures how far the stage or the shop's list
 * has moved. Scroll values run from a negative number at the top to 0 at the bottom, so turning
 * down raises them, by 120 a notch. Every reading is taken after enough frames for the glide to
 * end, and the values before and after are compared. A final test ties the wheel to a drag of the
 * same length.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/game_events.h"
#include "core/save_data.h"
#include "engine/director/director.h"
#include "engine/scene/scroll_view.h"
#include "game/main/main_game.h"
#include "game/shop/item_shop.h"
#include "tests/harness/harness.h"

namespace {

constexpr int kGlideFrames = 12;  // a notch's glide and a little more
// The scroll value of the stage at its top: the view's height of 1280 less the stage's height.
constexpr float kStageTop = 1280 - MainGame::kStageHeight;

// The wheel over the main scene and what opens over it, on the game's own assets.
class WheelOverScreens : public ::testing::Test {
protected:
    // Called again for each row of the table, to put a new main scene in place of the last one.
    // The save data is not reset by this.
    void SetUp() override {
        save::write(save::openningDoneFlg, 1);
        harness.run(MainGame::createScene());
        harness.step();
        game = harness.scene()->getChildByTag<MainGame>(MainGame::kTag);
        ASSERT_NE(game, nullptr);
    }

    kiln::ScrollView& stage() { return *game->getStage(); }
    // Null while no shop is open, so callers must check or open the shop first.
    kiln::ScrollView* shop() {
        auto* open = game->getChildByTag<ItemShop>(MainGame::kShopTag);
        return open ? open->getScrollView() : nullptr;
    }

    // The turn is only queued here. The frames stepped after it deliver it and let the glide
    // finish.
    void wheel(kiln::Vec2 at, float notches) {
        harness.engine().director().queueWheel(at, notches);
        harness.step(kGlideFrames);
    }

    milfos::test::Harness harness;
    MainGame* game = nullptr;
};

TEST_F(WheelOverScreens, ScrollsTheViewUnderThePointerWithinItsEnds) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        kiln::Vec2 at;
        float notches;
        // The expected change, not a position: two notches down give +240, and two up from the
        // bottom give -240.
        float stageMoves;
        std::optional<float> shopMoves;  // none: no shop open
    };
    // The set-up functions reach the scene through the fixture, so they act on the one that SetUp
    // has just made for their row.
    auto openShop = [&] { ASSERT_TRUE(harness.tap("shopButton")); };
    const Case cases[] = {
        {"the stage, down three notches", [] {}, {360, 640}, -3, 360, std::nullopt},
        {"the stage at its top, up", [] {}, {360, 640}, 3, 0, std::nullopt},
        {"the stage at its bottom, down",
         [&] { stage().jumpToBottom(); },
         {360, 640},
         -3,
         0,
         std::nullopt},
        {"the stage near its bottom stops there",
         [&] { stage().jumpToBottom(); },
         {360, 640},
         2,
         -240,
         std::nullopt},
        {"over the submarine: it scrolls and does not tap",
         [] {},
         {600, 820},
         -2,
         240,
         std::nullopt},
        {"over the bottom menu, the stage under it", [] {}, {260, 200}, -1, 120, std::nullopt},
        {"the shop, not the stage under it", openShop, {360, 640}, -2, 0, 240},
        {"the shop at its bottom",
         [&] { openShop(), shop()->jumpToBottom(); },
         {360, 640},
         -2,
         0,
         0},
        {"the collection has no list: nothing moves",
         [&] { harness.tap("collectionButton"); },
         {360, 640},
         -2,
         0,
         std::nullopt},
        {"a factory popup: nothing moves",
         [] { game_event::send(game_event::fromFactoryBuyButtonPushed, 0); },
         {360, 640},
         -2,
         0,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the row's own set-up, which would otherwise act on the previous row's
        // scene and its open screens.
        SetUp();
        c.setUp();
        harness.stepSeconds(0.5);  // grow-ins done
        float stageBefore = stage().getScrollY();
        std::optional<float> shopBefore;
        if (shop()) {
            shopBefore = shop()->getScrollY();
        }
        // Checks that a shop is open exactly when the row expects one, and guards the reading of
        // shopMoves further down.
        ASSERT_EQ(shopBefore.has_value(), c.shopMoves.has_value());
        wheel(c.at, c.notches);
        EXPECT_FLOAT_EQ(stage().getScrollY() - stageBefore, c.stageMoves);
        EXPECT_GE(stage().getScrollY(), kStageTop);
        EXPECT_LE(stage().getScrollY(), 0);
        if (shopBefore) {
            EXPECT_FLOAT_EQ(shop()->getScrollY() - *shopBefore, *c.shopMoves);
        }
        // The count is kept from row to row, so a tap in any earlier row would show here too.
        EXPECT_EQ(save::read(save::tapSubmarine), 0) << "a wheel is never a tap";
    }
}

TEST_F(WheelOverScreens, TheStageEndsWhereADragOfTheSameDistanceLeavesIt) {
    wheel({360, 640}, -3);
    float wheeled = stage().getScrollY();
    stage().jumpToTop();
    // The drag covers 760 - 400 = 360 units, the same as three notches of 120. The stage goes back
    // to its top first so that both start from the same place.
    harness.drag({360, 400}, {360, 760}, 12, 10);
    harness.step(kGlideFrames);
    EXPECT_FLOAT_EQ(stage().getScrollY(), wheeled);
    EXPECT_FLOAT_EQ(wheeled, kStageTop + 360);
}

}  // namespace

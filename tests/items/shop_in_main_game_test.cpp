/*
 * Drives the item shop inside the running main scene: taps and purchase events go in, and the
 * tests read the outcome from the save, the shop node and the live factories. start() has to come
 * before the other helpers that reach into the scene, because it fills the game pointer they go
 * through. Values the scene should begin with are written to the save before start(). A purchase
 * is made either by tapping through an item's page or by sending its record as an event, and each
 * purchase leaves a shop open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game_events.h"
#include "core/save_data.h"
#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "game/factories/factory.h"
#include "game/shop/item.h"
#include "game/items/item_catalogue.h"
#include "game/main/main_game.h"
#include "game/screens/screen_stack.h"
#include "game/shop/item_shop.h"
#include "tests/harness/harness.h"
#include "tests/main/main_game_fixture.h"
#include "tests/main/stand_in_screen.h"

namespace {

using save::ItemField;

// The main scene over the game's own asset tree, with the opening already seen.
class ShopInMainGame : public ::testing::Test {
protected:
    void start() {
        game = milfos::test::runMainGame(harness);
        ASSERT_NE(game, nullptr);
    }

    ItemShop* shop() { return game->getChildByTag<ItemShop>(MainGame::kShopTag); }

    // Null both when the shop is closed and when no item page is up, so a test that needs to tell
    // the two apart checks shop() as well. The page is the last child of the node tagged
    // kDetailTag.
    kiln::Node* shopPage() {
        kiln::Node* blocker = shop() ? shop()->getChildByTag(ItemShop::kDetailTag) : nullptr;
        return blocker ? blocker->getChildren().back().get() : nullptr;
    }

    // Needs an open shop with the item's cell in it. The 0.3 s give the page time to open before
    // its button is tapped.
    void buyFromPage(int item) {
        ASSERT_TRUE(harness.tap("itemCell" + std::to_string(item)));
        harness.stepSeconds(0.3);
        ASSERT_TRUE(harness.tap("itemBuyButton"));
    }

    // Sends the purchase event directly, so the test needs neither an open shop nor enough stock
    // for the price.
    static void bought(int item) {
        game_event::send(game_event::buyItem, Item(item).purchaseRecord());
    }

    milfos::test::Harness harness;
    MainGame* game = nullptr;
};

TEST_F(ShopInMainGame, ShopButtonOpensAndClosesTheShop) {
    start();
    game->menuMarkItemOn();
    ASSERT_TRUE(harness.tap("shopButton"));
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->getLocalZOrder(), ItemShop::kZOrder);
    EXPECT_NE(harness.find("itemNewMark5"), nullptr);
    EXPECT_EQ(game->findByName("shopButton")->getParent()->getChildByTag(MainGame::kItemMarkTag),
              nullptr)
        << "the menu's mark goes when the shop opens";

    ASSERT_TRUE(harness.tap("shopButton"));
    EXPECT_EQ(shop(), nullptr);
}

TEST_F(ShopInMainGame, TheOpenShopKeepsTouchesFromTheStage) {
    start();
    // Right of the first row of cells, over the submarine's tap area.
    const kiln::Vec2 besideTheCells{700, 800};
    harness.tapAt(besideTheCells);
    ASSERT_EQ(save::read(save::tapItems[0]), 1) << "the point hits the submarine";

    // The count has to stay at the 1 of the first tap; a 2 would mean the touch went through the
    // shop. That no page opens shows the point is also clear of the item cells.
    ASSERT_TRUE(harness.tap("shopButton"));
    harness.tapAt(besideTheCells);
    EXPECT_EQ(save::read(save::tapItems[0]), 1);
    EXPECT_EQ(shopPage(), nullptr);
}

TEST_F(ShopInMainGame, ShopButtonClosesTheOtherMenuScreens) {
    start();
    // Each round ends with the shop closed, since the next round's first tap would otherwise close
    // it instead of opening it.
    for (int other : {MainGame::kCollectionTag, MainGame::kHistoryTag}) {
        game->getScreens().push(milfos::test::StandInScreen::create({10, other}));
        ASSERT_TRUE(harness.tap("shopButton"));
        EXPECT_EQ(game->getChildByTag(other), nullptr) << other;
        ASSERT_NE(shop(), nullptr) << other;
        ASSERT_TRUE(harness.tap("shopButton"));
        ASSERT_EQ(shop(), nullptr) << other;
    }
}

TEST_F(ShopInMainGame, BuyingALimitReopensTheShopWithItsConfirmation) {
    save::write(save::chinsuko, 1200.0);
    start();
    ASSERT_TRUE(harness.tap("shopButton"));
    // A weak pointer does not keep the old shop alive, so its expiry proves that the node was
    // destroyed and not just taken off the scene.
    std::weak_ptr<kiln::Node> first = shop()->self();
    buyFromPage(5);

    ASSERT_NE(shop(), nullptr);
    EXPECT_TRUE(first.expired()) << "a fresh shop";
    EXPECT_EQ(shop()->getLocalZOrder(), 10);
    EXPECT_EQ(save::read(save::shooterLimit), 2);
    EXPECT_EQ(save::read(ItemCatalogue::key(ItemField::soldOut, 5)), "true");
    EXPECT_FLOAT_EQ(shop()->getScrollView()->getScrollY(), 1280 - 3120);
    ASSERT_NE(shopPage(), nullptr);
    EXPECT_EQ(shopPage()->getChildByName("itemBuyButton"), nullptr) << "the confirmation page";
    EXPECT_TRUE(shop()->getItem(6).sellOn);

    harness.stepSeconds(0.3);
    ASSERT_TRUE(harness.tap("itemCloseButton"));
    // With the limit at 2, this is the first of three taps on the buy button. The count ends at 2
    // and the stock at exactly 0, so one tap too many neither adds a third nor drives the stock
    // negative.
    buyFromPage(42);
    EXPECT_TRUE(harness.tap("itemBuyButton"));
    EXPECT_TRUE(harness.tap("itemBuyButton"));
    harness.step();
    EXPECT_EQ(save::read(save::shooter), 2);
    EXPECT_EQ(save::read(save::chinsuko), 0.0);
    EXPECT_EQ(game->getStock(), 0.0) << "the scene takes its stock from the store";
    auto* count = dynamic_cast<kiln::Label*>(
        shop()->getScrollView()->getChildByName("escapeUkonItemNumLabel"));
    EXPECT_EQ(count->getString(), "× 2 (最大:2個)");
}

TEST_F(ShopInMainGame, AWeakerBoosterBoughtLaterChangesNothing) {
    save::write(save::factoryCount(0), 100);
    start();
    // 100 owned at 0.1 a second each, times the factor 200, make 2,000 a second.
    bought(11);
    Factory& craftsmen = *game->getFactories()[0];
    EXPECT_EQ(save::read(save::factoryRate(0)), 200);
    EXPECT_NEAR(craftsmen.getRatePerSeconds(), 100 * 0.1 * 200, 0.01);
    EXPECT_EQ(craftsmen.getChildByName<kiln::Label>("rateLabel")->getString(), "2,000.0/秒");

    // The stored factor keeps the larger value: it is neither replaced by the later purchase nor
    // multiplied with it.
    bought(10);
    EXPECT_EQ(save::read(save::factoryRate(0)), 200);
    EXPECT_NEAR(craftsmen.getRatePerSeconds(), 2000, 0.01);

    bought(12);
    EXPECT_EQ(save::read(save::factoryRate(1)), 2) << "another kind has its own factor";
    EXPECT_NEAR(craftsmen.getRatePerSeconds(), 2000, 0.01);
}

TEST_F(ShopInMainGame, TapPowerChangesAtOnce) {
    start();
    bought(0);
    EXPECT_EQ(save::read(save::shotShell), 20);
    // The purchase opened a shop although none was open before. It must be closed again, because
    // an open shop would keep the next tap from the submarine.
    ASSERT_NE(shop(), nullptr);
    ASSERT_TRUE(harness.tap("shopButton"));
    ASSERT_EQ(shop(), nullptr);

    ASSERT_TRUE(harness.tap("submarine"));
    EXPECT_EQ(save::read(save::tapItems[1]), 1);
    EXPECT_EQ(save::read(save::tapItems[0]), 0);
    EXPECT_EQ(save::read(save::chinsuko), 20.0);
}

TEST_F(ShopInMainGame, ARecordOfNoKnownEffectOnlyReopensTheShop) {
    start();
    // Everything but the name is still item 42's, whose purchase would raise the shooter count, so
    // the unchanged counts show that the effect is chosen by name.
    kiln::ValueMap record = Item(42).purchaseRecord();
    record["itemName"] = kiln::Value("名前のない品");
    game_event::send(game_event::buyItem, record);
    EXPECT_EQ(save::read(save::shooter), 0);
    EXPECT_EQ(save::read(save::shooterLimit), 0);
    ASSERT_NE(shop(), nullptr);
    EXPECT_NE(shopPage(), nullptr);
}

}  // namespace

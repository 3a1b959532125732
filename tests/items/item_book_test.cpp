/*
 * Opens item detail pages over the shop and checks what they show, where their parts stand and
 * what closing one leaves behind. A page is reached in two ways: by tapping a cell, which also
 * runs the touch and sound handling, or by calling an item's create function directly, which fixes
 * the kind of page whatever look its cell has. Either way the page hangs under the shop by its
 * detail tag, where the fixture's page() finds it. Progress is written to the save data before the
 * page is built, so the texts can follow from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save_data.h"
#include "tests/items/item_shop_fixture.h"

namespace {

using save::ItemField;

class ItemBook : public milfos::test::ItemShopFixture {
protected:
    // Dereferences both lookups, so a page that has a coin must be open.
    float coinX() { return page()->getChildByName("itemCoin")->getPositionX(); }
};

TEST_F(ItemBook, OnSalePageFrameAndGrowth) {
    open();
    ASSERT_TRUE(harness.tap("itemCell5"));
    kiln::Node* blocker = shop->getChildByTag(ItemShop::kDetailTag);
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->getLocalZOrder(), 5);
    // The blocker's first child is the dimmer; its last child is the content that page() returns.
    auto* dimmer = dynamic_cast<kiln::LayerColor*>(blocker->getChildren().front().get());
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getOpacity(), 128);
    EXPECT_EQ(dimmer->getColor(), kiln::Color3B::black());

    kiln::Node& content = *page();
    EXPECT_LT(content.getScale(), 0.2f) << "grows in";
    harness.stepSeconds(0.1);
    // In mid-growth the content's midpoint still maps to the midpoint of the 720 x 1280 screen, so
    // it scales about that point and not about a corner.
    kiln::Vec2 middle = content.convertToWorldSpace({360, 640});
    EXPECT_NEAR(middle.x, 360, 0.01);
    EXPECT_NEAR(middle.y, 640, 0.01) << "from the middle of the screen";
    // With the 0.1 s above this makes 0.25 s, by which time the growth is over.
    harness.stepSeconds(0.15);
    EXPECT_FLOAT_EQ(content.getScale(), 1);

    kiln::Node* picture = content.getChildByName("itemBookPicture");
    EXPECT_EQ(pictureOf(*picture), "item/itemBook02.png");
    EXPECT_EQ(picture->getPosition(), kiln::Vec2(360, 650));
    EXPECT_EQ(picture->convertToWorldSpaceAR({0, 0}), kiln::Vec2(360, 650));
    kiln::Node* close = content.getChildByName("itemCloseButton");
    EXPECT_EQ(close->getPosition(), kiln::Vec2(650, 985));
    EXPECT_FLOAT_EQ(close->getRotation(), 45);
    kiln::Node* buy = content.getChildByName("itemBuyButton");
    EXPECT_EQ(pictureOf(*buy), "item/buyButton.png");
    EXPECT_EQ(buy->getPosition(), kiln::Vec2(360, 400));
    kiln::Node* price = content.getChildByName("shooterCostLabel");
    EXPECT_EQ(price->getPosition(), kiln::Vec2(359, 515));
    EXPECT_EQ(price->getLocalZOrder(), 5);
    EXPECT_FLOAT_EQ(content.getChildByName("itemCoin")->getRotation(), -30);
    EXPECT_EQ(content.getChildByName("shooterLabel"), nullptr) << "only the shooter unit counts";
}

TEST_F(ItemBook, CoinSitsLeftOfThePrice) {
    struct Case {
        int item;
        int held;
        const char* price;
        float x;
    };
    // The coin gives way as the price gets longer. For the shooter unit it starts at 250 and moves
    // 10 left per added digit: 3 held gives 250 - 30 = 220.
    const Case cases[] = {
        {5, 0, "100 ちんすこう", 255},        {11, 0, "15,000,000 ちんすこう", 199},
        {42, 0, "100 ちんすこう", 250},       {42, 3, "100,000 ちんすこう", 220},
        {42, 4, "1,000,000 ちんすこう", 210},
    };
    save::write(save::factoryCount(0), 100);
    save::write(save::shooterLimit, 10);
    for (const Case& c : cases) {
        save::write(save::shooter, c.held);
        open();
        shop->getItem(c.item).createItemBook(*shop);
        EXPECT_EQ(pageText("shooterCostLabel"), c.price) << c.item << " with " << c.held;
        EXPECT_FLOAT_EQ(coinX(), c.x) << c.item << " with " << c.held;
        EXPECT_FLOAT_EQ(page()->getChildByName("itemCoin")->getPositionY(), 515);
    }
    // The last case leaves the shooter unit's page open with 4 held, under the limit of 10 written
    // before the loop.
    EXPECT_EQ(pageText("shooterLabel"), "所持数： 4個 (最大:10個)");
}

TEST_F(ItemBook, LockedAndSoldOutPagesShowTheirPicture) {
    storeItemField(ItemField::soldOut, 9, "true");
    storeItemField(ItemField::sellOn, 9, "true");
    storeItemField(ItemField::shopOn, 9, "true");
    open();
    struct Case {
        int item;
        bool locked;
        const char* picture;
    };
    // Items 5 and 8 use the limits' common locked picture, 06, which is also item 0's own number.
    for (Case c :
         {Case{5, true, "item/itemBook-Lock06.png"}, Case{8, true, "item/itemBook-Lock06.png"},
          Case{0, true, "item/itemBook-Lock06.png"}, Case{11, true, "item/itemBook-Lock13.png"},
          Case{9, false, "item/itemBook-Get11.png"}}) {
        Item& item = shop->getItem(c.item);
        if (c.locked) {
            item.createNoSellItemBook(*shop);
        } else {
            item.createSoldOutItemBook(*shop);
        }
        EXPECT_EQ(pictureOf(*page()->getChildByName("itemBookPicture")), c.picture) << c.item;
        EXPECT_EQ(page()->getChildByName("itemBuyButton"), nullptr) << c.item;
        EXPECT_EQ(page()->getChildByName("shooterCostLabel"), nullptr) << c.item;
        // One shop serves the whole loop, so the old page must go before the tag lookup can be
        // sure to find the next one.
        shop->removeChildByTag(ItemShop::kDetailTag);
    }
}

TEST_F(ItemBook, ClosingLeavesTheShopAsItWas) {
    open();
    std::size_t nodes = shop->countNodes();
    // Item 0 is locked and carries no new mark. Opening item 5 would take its mark away, and the
    // node count could not return to its old value.
    ASSERT_TRUE(harness.tap("itemCell0"));
    EXPECT_EQ(harness.audio().filesOf("playEffect"), std::vector<std::string>{"popup.ogg"});
    harness.stepSeconds(0.3);
    // Without this the opening sound would still be in the list compared below.
    harness.audio().clearLog();
    ASSERT_TRUE(harness.tap("itemCloseButton"));
    EXPECT_EQ(harness.audio().filesOf("playEffect"), std::vector<std::string>{"popout.ogg"});
    EXPECT_EQ(page(), nullptr);
    EXPECT_EQ(shop->countNodes(), nodes);

    ASSERT_TRUE(harness.tap("itemCell6"));
    EXPECT_NE(page(), nullptr) << "the cells answer again";
}

}  // namespace

/*
 * Buys items through the open page's button and checks the stock, the sounds, the labels and the
 * record that is sent. A shooter unit is handled on the spot: count and price change and the page
 * stays open. Another item closes the shop and sends its record as an event, and the save data
 * changes once a new shop is created from that record. The later tests enter at this second half
 * by passing a record to openAfterPurchase() themselves. Refusals leave the stock alone and flash
 * the label that names the reason.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/game_events.h"
#include "core/save_data.h"
#include "engine/action/actions.h"
#include "tests/items/item_shop_fixture.h"

namespace {

using milfos::test::Look;
using save::ItemField;

class ItemPurchase : public milfos::test::ItemShopFixture {
protected:
    // The base fixture is constructed first, so the harness is ready before the listener is added.
    // The handler captures this and must not be called after the fixture is gone.
    ItemPurchase() {
        game_event::listen(game_event::buyItem, [this](const kiln::EventCustom& e) {
            sent.push_back(game_event::mapPayload(e));
        });
    }

    // Opens the item's page from its cell and lets it grow in.
    void openPage(int item) {
        // A failed ASSERT leaves this helper, not the calling test, which then carries on without
        // a page.
        ASSERT_TRUE(harness.tap("itemCell" + std::to_string(item)));
        // Longer than the 0.25 s in which a page reaches full size, so the buttons are at their
        // final places.
        harness.stepSeconds(0.3);
        ASSERT_NE(page(), nullptr);
    }

    void pressBuy() {
        // Drops the popup sound and earlier presses, so that effects() reports this press alone.
        harness.audio().clearLog();
        ASSERT_TRUE(harness.tap("itemBuyButton"));
    }

    std::vector<std::string> effects() { return harness.audio().filesOf("playEffect"); }

    // Right after a refusal the label is red and pulsing.
    bool flashing(const std::string& name) {
        auto* label = page()->getChildByName<kiln::Label>(name);
        // A missing label counts as not flashing. Requiring exactly one running action also rules
        // out pulses stacked on each other.
        return label && label->getColor() == kiln::Color3B::red() &&
               label->getNumberOfRunningActions() == 1;
    }

    // Payloads in the order of arrival; it stays empty as long as no buyItem event is sent.
    std::vector<kiln::ValueMap> sent;
};

TEST_F(ItemPurchase, ShooterUnitNeedsAPlaceBelowTheLimit) {
    // Enough for the price of 100, so the stock cannot be the reason for the refusal. The limit is
    // still 0, and holding 0 already reaches it.
    save::write(save::chinsuko, 1000.0);
    open();
    openPage(42);
    pressBuy();
    EXPECT_EQ(effects(), std::vector<std::string>{"ng.ogg"});
    EXPECT_TRUE(flashing("shooterLabel"));
    EXPECT_FALSE(flashing("shooterCostLabel"));
    EXPECT_EQ(save::read(save::chinsuko), 1000.0);
    EXPECT_EQ(save::read(save::shooter), 0);

    auto* label = page()->getChildByName<kiln::Label>("shooterLabel");
    // Three pulses of 0.4 s end at 1.2 s: at 1.1 s the last one is running, and at 1.3 s it is
    // over.
    harness.stepSeconds(1.1);
    EXPECT_EQ(label->getNumberOfRunningActions(), 1u) << "the third pulse of 0.4 s";
    harness.stepSeconds(0.2);
    EXPECT_EQ(label->getColor(), kiln::Color3B::white());
    EXPECT_NEAR(label->getScaleY(), 1.0f, 1e-4f) << "three pulses, back to size";
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

TEST_F(ItemPurchase, ShooterUnitsAreBoughtOnTheOpenPage) {
    save::write(save::shooterLimit, 2);
    // Exactly the first two prices, 100 + 1000. The second purchase takes the last of it, so a
    // stock equal to the price is enough.
    save::write(save::chinsuko, 1100.0);
    open();
    openPage(42);
    EXPECT_EQ(pageText("shooterLabel"), "所持数： 0個 (最大:2個)");

    pressBuy();
    EXPECT_EQ(effects(), std::vector<std::string>{"buy.ogg"});
    EXPECT_EQ(save::read(save::shooter), 1);
    EXPECT_EQ(save::read(save::chinsuko), 1000.0);
    EXPECT_EQ(pageText("shooterLabel"), "所持数： 1個 (最大:2個)");
    EXPECT_EQ(pageText("shooterCostLabel"), "1,000 ちんすこう");
    EXPECT_FLOAT_EQ(page()->getChildByName("itemCoin")->getPositionX(), 240);
    // The count in the scroll view behind the page has to follow the purchase too, without the
    // shop being rebuilt.
    auto* count =
        dynamic_cast<kiln::Label*>(shop->getScrollView()->getChildByName("escapeUkonItemNumLabel"));
    EXPECT_EQ(count->getString(), "× 1 (最大:2個)");

    pressBuy();
    EXPECT_EQ(save::read(save::shooter), 2);
    EXPECT_EQ(save::read(save::chinsuko), 0.0);
    EXPECT_EQ(pageText("shooterCostLabel"), "10,000 ちんすこう");

    // Far above the third price of 10,000, which leaves the limit as the one ground for refusal.
    save::write(save::chinsuko, 1e9);
    pressBuy();
    EXPECT_EQ(effects(), std::vector<std::string>{"ng.ogg"}) << "the limit is reached";
    EXPECT_EQ(save::read(save::shooter), 2);
    EXPECT_TRUE(flashing("shooterLabel"));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(shop->getParent(), scene.get());
}

TEST_F(ItemPurchase, ShortOfChinsukoTheSumFlashes) {
    struct Case {
        int item;
        double stock;
    };
    // One shell held under a limit of 4 leaves room, so item 42 passes the limit check and fails
    // on its price of 1,000. Both stocks are one short: 99 of 100 and 999 of 1,000.
    save::write(save::shooterLimit, 4);
    save::write(save::shooter, 1);
    for (Case c : {Case{5, 99}, Case{42, 999}}) {
        save::write(save::chinsuko, c.stock);
        open();
        openPage(c.item);
        pressBuy();
        EXPECT_EQ(effects(), std::vector<std::string>{"ng.ogg"}) << c.item;
        EXPECT_TRUE(flashing("shooterCostLabel")) << c.item;
        EXPECT_EQ(save::read(save::chinsuko), c.stock) << c.item;
    }
    EXPECT_EQ(save::read(save::shooter), 1);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ItemPurchase, RefusalsAreSilentWithEffectsOff) {
    save::write(save::seOn, false);
    open();
    openPage(5);
    pressBuy();
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(flashing("shooterCostLabel"));
}

TEST_F(ItemPurchase, OtherItemsCloseTheShopAndSendTheirRecord) {
    save::write(save::chinsuko, 150.0);
    open();
    openPage(5);
    pressBuy();
    EXPECT_EQ(effects(), std::vector<std::string>{"buy.ogg"});
    EXPECT_EQ(save::read(save::chinsuko), 50.0);
    EXPECT_EQ(scene->getChildByTag(ItemShop::kTag), nullptr);
    // Stops the test before sent[0] is read from an empty list.
    ASSERT_EQ(sent.size(), 1u);
    const kiln::ValueMap& record = sent[0];
    EXPECT_EQ(record.size(), 13u);
    EXPECT_EQ(record.at("itemName").asString(), "自動撃退アイテム上限2");
    // Types are checked as well as values: the code travels as an int, the multiplier as a float
    // and the flags as text.
    EXPECT_EQ(record.at("rewriteParamName").type(), kiln::Value::Type::Int);
    EXPECT_EQ(record.at("rewriteParamName").asInt(), 98);
    EXPECT_EQ(record.at("rewriteParam").type(), kiln::Value::Type::Float);
    EXPECT_EQ(record.at("rewriteParam").asFloat(), 2.0f);
    EXPECT_EQ(record.at("shopOn").asString(), "true");
    EXPECT_EQ(record.at("sellOn").asString(), "true");
    // The record already says sold out while the save data still says false. The sending shop does
    // not store the flag; the shop created from the record does.
    EXPECT_EQ(record.at("soldOut").asString(), "true");
    EXPECT_EQ(record.at("soldOutItemBookSpriteAddress").asString(), "item/itemBook-Get02.png");
    EXPECT_EQ(record.at("soldOutItemSpraiteAddress").asString(), "item/soldOutItem02.png");
    EXPECT_EQ(storedItemField(ItemField::soldOut, 5), "false") << "the fresh shop records it";
}

TEST_F(ItemPurchase, AStoredCostIsThePrice) {
    storeItemField(ItemField::itemCost, 5, "50");
    save::write(save::chinsuko, 50.0);
    open();
    openPage(5);
    EXPECT_EQ(pageText("shooterCostLabel"), "50 ちんすこう");
    pressBuy();
    EXPECT_EQ(save::read(save::chinsuko), 0.0);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ItemPurchase, TheFreshShopRecordsTheBoughtItem) {
    // Builds the record without paying, so the stock plays no part here.
    kiln::ValueMap bought = Item(5).purchaseRecord();
    openAfterPurchase(bought);

    EXPECT_EQ(storedItemField(ItemField::soldOut, 5), "true");
    EXPECT_EQ(storedItemField(ItemField::shopOn, 5), "true");
    EXPECT_EQ(storedItemField(ItemField::sellOn, 5), "true");
    EXPECT_EQ(storedItemField(ItemField::rewriteParamName, 5), "98");
    EXPECT_EQ(storedItemField(ItemField::rewriteParam, 5), "2");
    EXPECT_EQ(storedItemField(ItemField::itemName, 5), "自動撃退アイテム上限2");
    EXPECT_EQ(storedItemField(ItemField::noSellItemBookSpriteAddress, 5),
              "item/itemBook-Lock06.png");
    // The price is not stored along with the other fields, so it keeps coming from the catalogue.
    EXPECT_FALSE(harness.store().contains("itemCost5"));

    EXPECT_EQ(milfos::test::lookName(look(5)), milfos::test::lookName(Look::soldOut));
    // Buying limit 2 puts limit 4 on sale, while limit 7 keeps waiting for limit 4.
    EXPECT_EQ(milfos::test::lookName(look(6)), milfos::test::lookName(Look::onSale));
    EXPECT_EQ(milfos::test::lookName(look(7)), milfos::test::lookName(Look::placeholder));
    EXPECT_FLOAT_EQ(shop->getScrollView()->getScrollY(), 1280 - 3120);

    ASSERT_NE(page(), nullptr) << "the confirmation page";
    EXPECT_EQ(pictureOf(*page()->getChildByName("itemBookPicture")), "item/itemBook-Get02.png");
    EXPECT_EQ(page()->getChildByName("itemBuyButton"), nullptr);
    EXPECT_TRUE(harness.audio().filesOf("playEffect").empty()) << "opens without a sound";
}

TEST_F(ItemPurchase, TheBoughtMultiplierIsStoredInSixDigitForm) {
    struct Case {
        int item;
        const char* stored;
    };
    // Six significant digits: 1000000 needs seven, so it is stored as "1e+06", whereas 20 and 200
    // stay plain.
    for (Case c : {Case{0, "20"}, Case{3, "1e+06"}, Case{4, "1e+08"}, Case{41, "200"}}) {
        openAfterPurchase(Item(c.item).purchaseRecord());
        EXPECT_EQ(storedItemField(ItemField::rewriteParam, c.item), c.stored) << c.item;
        EXPECT_EQ(shop->getItem(c.item).rewriteParam, Item(c.item).rewriteParam) << c.item;
    }
}

TEST_F(ItemPurchase, ARecordNamingNoItemRewritesNothing) {
    kiln::ValueMap bought = Item(11).purchaseRecord();
    bought["itemName"] = kiln::Value("存在しないアイテム");
    // Taken before the shop opens, so that keys written during opening stand out.
    auto before = harness.store().snapshot();
    openAfterPurchase(bought);
    auto after = harness.store().snapshot();
    for (const auto& [key, value] : after) {
        // rfind from position 0 tests for a prefix. New sellOn keys are allowed because opening a
        // shop stores them for items going on sale.
        EXPECT_TRUE(key.rfind("sellOn", 0) == 0 || before.count(key)) << key << " was written";
    }
    EXPECT_FALSE(harness.store().contains("soldOut11"));
    ASSERT_NE(page(), nullptr);
    // The page takes its picture from the record, so it appears although the name matches no item.
    EXPECT_EQ(pictureOf(*page()->getChildByName("itemBookPicture")), "item/itemBook-Get13.png");
}

}  // namespace

/*
 * Pins the item catalogue in two forms: the raw texts of its rows, and the typed values an item
 * has once those texts are read through the save data. The row tests need no harness, because they
 * look at the catalogue alone. The record tests write fields under catalogue keys first and
 * construct the item afterwards, so a stored text takes the place of the catalogue's default. A
 * change to shipped data therefore has to be made in the tables here as well, in both the sample
 * tables and the complete one.
 */
#include "game/items/item_catalogue.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <set>
#include <string>

#include "core/save_data.h"
#include "game/items/item_record.h"
#include "game/shop/item.h"
#include "tests/harness/harness.h"

namespace {

using save::ItemField;

class ItemRecords : public ::testing::Test {
protected:
    // Provides the save data that items read. The test framework builds a new fixture per test, so
    // fields stored by one test belong to that test's harness.
    milfos::test::Harness harness;
};

TEST(ItemCatalogueRows, FortyThreeItemsWithUniqueNames) {
    ASSERT_EQ(ItemCatalogue::rows().size(), 43u);
    // A set drops duplicates, so its size falls below 43 if two items share a name. Uniqueness
    // matters beyond display: after a purchase the shop finds the item to rewrite by the name in
    // the record.
    std::set<std::string> names;
    for (const ItemCatalogueRow& row : ItemCatalogue::rows()) {
        names.insert(row.itemName);
    }
    EXPECT_EQ(names.size(), 43u);
}

TEST(ItemCatalogueRows, RowsAsShipped) {
    struct Case {
        int item;
        const char* name;
        const char* code;
        const char* param;
        const char* cost;
        // One letter per flag, t or f, in the order shopOn, sellOn, soldOut, itemTap. Item 5's
        // "ttff" means in the shop and on sale, but neither sold out nor looked at.
        const char* shopSellSoldTap;
    };
    // Full-width digits, ideographic spaces and ASCII letters where the names have them.
    const Case cases[] = {
        {0,
         "\xE3\x82\xBF\xE3\x83\x83\xE3\x83\x97\xE3\x82\xA2\xE3\x82\xA4\xE3\x83\x86\xE3\x83\xA0"
         "\xEF\xBC\x91",
         "97", "20", "5000", "ffff"},
        {4, "タップアイテム５", "97", "100000000", "500000000000", "ffff"},
        {5, "自動撃退アイテム上限2", "98", "2", "100", "ttff"},
        {6, "自動撃退アイテム上限4", "98", "4", "1000", "tfff"},
        {8, "自動撃退アイテム上限10", "98", "10", "100000", "ffff"},
        {13, "種の新開発S", "1", "20", "100000", "ffff"},
        {26, "神たちの懐MAX", "5", "200", "55000000000", "ffff"},
        {30, "火星人の血液", "7", "2", "17777770", "ffff"},
        {31, "火星人の血液\xE3\x80\x80お徳用", "7", "20", "1777777000", "ffff"},
        {32, "火星人の血液\xE3\x80\x80大容量", "7", "200", "800000000000", "ffff"},
        {33, "同盟契約\xEF\xBC\x93年", "8", "2", "1333333330", "ffff"},
        {34, "同盟契約\xEF\xBC\x91\xEF\xBC\x90年", "8", "20", "133333333000", "ffff"},
        {41, "暗黒エネルギー", "10", "200", "100000000000000", "ffff"},
        {42, "自動撃退アイテム", "99", "1", "100", "ttft"},
    };
    for (const Case& c : cases) {
        const ItemCatalogueRow& row = ItemCatalogue::row(c.item);
        // The row's name is a std::string, so this compares the characters, and the escaped
        // spellings above match the same bytes typed directly.
        EXPECT_EQ(row.itemName, c.name) << c.item;
        // As the save data keeps them: the defaults of the record's keys.
        EXPECT_EQ(row.fieldText(ItemField::rewriteParamName), c.code) << c.item;
        EXPECT_EQ(row.fieldText(ItemField::rewriteParam), c.param) << c.item;
        // Compared as text, so the digits must match exactly; "5e3" would not pass for "5000"
        // although both read as the same number.
        EXPECT_EQ(row.fieldText(ItemField::itemCost), c.cost) << c.item;
        std::string flags;
        // This order must stay the same as the letters in the table, because the flags are
        // compared as one string.
        for (ItemField field :
             {ItemField::shopOn, ItemField::sellOn, ItemField::soldOut, ItemField::itemTap}) {
            const std::string flag = row.fieldText(field);
            // A text that is neither true nor false becomes '?', which no table row contains, so a
            // misspelt flag fails and does not pass as false.
            flags += flag == "true" ? 't' : (flag == "false" ? 'f' : '?');
        }
        EXPECT_EQ(flags, c.shopSellSoldTap) << c.item;
    }
}

TEST(ItemCatalogueRows, BoostersRaiseEachKindByTwoTwentyAndTwoHundred) {
    const char* multipliers[] = {"2", "20", "200"};
    // Eleven kinds of three tiers fill items 9 to 41. Kind and effect code are the same number for
    // these rows, which is why the code text is simply the kind.
    for (int kind = 0; kind <= 10; ++kind) {
        for (int tier = 0; tier < 3; ++tier) {
            // Kind 8, tier 2 gives 9 + 24 + 2 = 35, the last booster of that kind.
            const ItemCatalogueRow& row = ItemCatalogue::row(9 + 3 * kind + tier);
            EXPECT_EQ(row.fieldText(ItemField::rewriteParamName), std::to_string(kind));
            EXPECT_EQ(row.fieldText(ItemField::rewriteParam), multipliers[tier]);
        }
    }
}

TEST(ItemCatalogueRows, PicturePaths) {
    // The samples cover each numbering run: picture number is item + 6 for items 0 to 4, item - 3
    // for the limits 5 to 8, item + 2 for the boosters 9 to 41, and 01 for item 42.
    struct Case {
        int item;
        const char* cell;
        const char* book;
        const char* locked;
        const char* soldOut;
        const char* lockedBook;
        const char* soldOutBook;
    };
    const Case cases[] = {
        {0, "item/item06.png", "item/itemBook06.png", "item/lockItem06.png",
         "item/soldOutItem06.png", "item/itemBook-Lock06.png", "item/itemBook-Get06.png"},
        {5, "item/item02.png", "item/itemBook02.png", "item/lockItem02.png",
         "item/soldOutItem02.png", "item/itemBook-Lock06.png", "item/itemBook-Get02.png"},
        {8, "item/item05.png", "item/itemBook05.png", "item/lockItem05.png",
         "item/soldOutItem05.png", "item/itemBook-Lock06.png", "item/itemBook-Get05.png"},
        {41, "item/item43.png", "item/itemBook43.png", "item/lockItem43.png",
         "item/soldOutItem43.png", "item/itemBook-Lock43.png", "item/itemBook-Get43.png"},
        {42, "item/item01.png", "item/itemBook01.png", "item/lockItem01.png",
         "item/soldOutItem01.png", "", ""},
    };
    for (const Case& c : cases) {
        const ItemCatalogueRow& row = ItemCatalogue::row(c.item);
        EXPECT_EQ(row.itemSpriteAddress, c.cell) << c.item;
        EXPECT_EQ(row.itemBookSpriteAddress, c.book) << c.item;
        EXPECT_EQ(row.noSellItemSpriteAddress, c.locked) << c.item;
        EXPECT_EQ(row.soldOutItemSpraiteAddress, c.soldOut) << c.item;
        // The limits differ here: items 5 and 8 share locked page 06, while their sold-out pages
        // keep their own numbers, 02 and 05.
        EXPECT_EQ(row.noSellItemBookSpriteAddress, c.lockedBook) << c.item;
        EXPECT_EQ(row.soldOutItemBookSpriteAddress, c.soldOutBook) << c.item;
        EXPECT_EQ(row.indefiniteItemSpriteAddress, "item/noItem_common.png") << c.item;
    }
}

TEST_F(ItemRecords, CatalogueIsTheDefaultOfEveryField) {
    // Nothing has been stored yet, so the values come from the catalogue. Item 11 is 9 + 3 x 0 +
    // 2, the third tier of kind 0, hence code 0 and multiplier 200.
    Item item(11);
    EXPECT_EQ(item.itemName, "伝説のふんどし");
    EXPECT_EQ(item.effectCode(), 0);
    EXPECT_EQ(item.rewriteParam, 200.0f);
    EXPECT_EQ(item.itemCost, 15000000.0);
    EXPECT_FALSE(item.shopOn);
    EXPECT_FALSE(item.sellOn);
    EXPECT_FALSE(item.soldOut);
    EXPECT_EQ(item.soldOutItemBookSpriteAddress, "item/itemBook-Get13.png");
}

TEST_F(ItemRecords, StoredFieldsWin) {
    // The fields are stored before the item is constructed. Each key joins a field with an item
    // number, so one item's entry leaves its neighbours alone.
    save::write(ItemCatalogue::key(ItemField::itemCost, 5), "50");
    save::write(ItemCatalogue::key(ItemField::rewriteParam, 5), "2.5");
    save::write(ItemCatalogue::key(ItemField::soldOut, 5), "true");
    save::write(ItemCatalogue::key(ItemField::itemSpriteAddress, 5), "item/other.png");
    Item item(5);
    EXPECT_EQ(item.itemCost, 50.0);
    // 2.5 has an exact binary form, so plain equality is enough for the float.
    EXPECT_EQ(item.rewriteParam, 2.5f);
    EXPECT_TRUE(item.soldOut);
    EXPECT_EQ(item.itemSpriteAddress, "item/other.png");
    EXPECT_EQ(Item(6).itemCost, 1000.0) << "only item 5 is stored";
}

// Unreadable numbers fall to zero and unreadable flags to false, so a damaged save still yields an
// item.
TEST_F(ItemRecords, BrokenStoredTextsReadSafely) {
    save::write(ItemCatalogue::key(ItemField::itemCost, 9), "lots");
    save::write(ItemCatalogue::key(ItemField::rewriteParam, 9), "");
    // Far beyond the int range, whose upper end is 2147483647. Reading it must not wrap round to a
    // small code, since 0 to 10 would make the item a booster of that kind.
    save::write(ItemCatalogue::key(ItemField::rewriteParamName, 9), "99999999999999");
    save::write(ItemCatalogue::key(ItemField::shopOn, 9), "TRUE");
    Item item(9);
    EXPECT_EQ(item.itemCost, 0.0);
    EXPECT_EQ(item.rewriteParam, 0.0f);
    EXPECT_FALSE(item.shopOn) << "only the exact text true is set";
    EXPECT_GT(item.effectCode(), ItemCatalogue::kShooterUnitCode) << "clamped, not a boost";
}

TEST_F(ItemRecords, ShooterUnitPriceGrowsTenfoldPerShellHeld) {
    Item shooter(ItemCatalogue::kShooterUnit);
    EXPECT_EQ(shooter.currentPrice(), 100.0);
    // Indexed by the shells held, so its length has to match the loop's bound of 5. The rule is
    // 100 x 10^held: 3 held gives 100 x 1000 = 100000.
    const double prices[] = {100, 1000, 10000, 100000, 1000000};
    for (int held = 0; held < 5; ++held) {
        EXPECT_EQ(shooter.priceWithShellsHeld(held), prices[held]) << held;
    }
    // The item already exists at this point. The new price shows that currentPrice() reads the
    // count when called and keeps no copy from construction.
    save::write(save::shooter, 3);
    EXPECT_EQ(shooter.currentPrice(), 100000.0);
    EXPECT_EQ(Item(5).currentPrice(), 100.0) << "other prices ignore the shells held";
    // 100 x 10^306 is 1e308, still a finite double; one more factor of ten overflows to infinity.
    // From 307 shells on the price no longer changes, so the calculation can stop there.
    EXPECT_EQ(shooter.priceWithShellsHeld(INT_MAX), std::numeric_limits<double>::infinity())
        << "a corrupt count, without two billion steps";
}

// Every row of the catalogue as the shop reads it on a fresh save: name,
// effect, parameter, price, the three flags, whether it counts as looked at,
// and the six pictures, which follow from the row's picture number.
TEST_F(ItemRecords, EveryRowAsShipped) {
    struct Row {
        const char* name;
        int code;
        // An integer literal inside braces compiles only if the target type holds it exactly. The
        // largest parameter, 100000000 = 390625 x 256, fits a float's 24-bit mantissa, so the
        // comparison below can be exact.
        float param;
        double cost;
        const char* shopSellSoldTap;
        const char* nn;
    };
    // Full-width digits in items 0 to 4, 33 and 34; ideographic spaces in 31 and 32.
    const Row rows[ItemCatalogue::kCount] = {
        {"タップアイテム１", 97, 20, 5000, "ffff", "06"},
        {"タップアイテム２", 97, 400, 500000, "ffff", "07"},
        {"タップアイテム３", 97, 10000, 50000000, "ffff", "08"},
        {"タップアイテム４", 97, 1000000, 5000000000, "ffff", "09"},
        {"タップアイテム５", 97, 100000000, 500000000000, "ffff", "10"},
        {"自動撃退アイテム上限2", 98, 2, 100, "ttff", "02"},
        {"自動撃退アイテム上限4", 98, 4, 1000, "tfff", "03"},
        {"自動撃退アイテム上限7", 98, 7, 10000, "ffff", "04"},
        {"自動撃退アイテム上限10", 98, 10, 100000, "ffff", "05"},
        {"匠のふんどし", 0, 2, 150, "ffff", "11"},
        {"カリスマのふんどし", 0, 20, 15000, "ffff", "12"},
        {"伝説のふんどし", 0, 200, 15000000, "ffff", "13"},
        {"種の新開発", 1, 2, 1000, "ffff", "14"},
        {"種の新開発S", 1, 20, 100000, "ffff", "15"},
        {"種の新開発MAX", 1, 200, 100000000, "ffff", "16"},
        {"ロボット", 2, 2, 4000, "ffff", "17"},
        {"スーパーロボット", 2, 20, 400000, "ffff", "18"},
        {"スーパーロボット改", 2, 200, 400000000, "ffff", "19"},
        {"雨雲", 3, 2, 25000, "ffff", "20"},
        {"聖なる雨具", 3, 20, 2500000, "ffff", "21"},
        {"奇跡の雨雲", 3, 200, 2500000000, "ffff", "22"},
        {"燃焼ガス", 4, 2, 120000, "ffff", "23"},
        {"不思議なガス", 4, 20, 12000000, "ffff", "24"},
        {"超天然ガス", 4, 200, 12000000000, "ffff", "25"},
        {"神の懐", 5, 2, 550000, "ffff", "26"},
        {"神々の懐", 5, 20, 55000000, "ffff", "27"},
        {"神たちの懐MAX", 5, 200, 55000000000, "ffff", "28"},
        {"秘術書", 6, 2, 2500000, "ffff", "29"},
        {"黒秘術書", 6, 20, 250000000, "ffff", "30"},
        {"奇跡の秘術書", 6, 200, 250000000000, "ffff", "31"},
        {"火星人の血液", 7, 2, 17777770, "ffff", "32"},
        {"火星人の血液\u3000お徳用", 7, 20, 1777777000, "ffff", "33"},
        {"火星人の血液\u3000大容量", 7, 200, 800000000000, "ffff", "34"},
        {"同盟契約３年", 8, 2, 1333333330, "ffff", "35"},
        {"同盟契約１０年", 8, 20, 133333333000, "ffff", "36"},
        {"同盟契約無期限", 8, 200, 4000000000000, "ffff", "37"},
        {"サイクロンダブル", 9, 2, 44000000000, "ffff", "38"},
        {"サイクロントリプル", 9, 20, 2500000000000, "ffff", "39"},
        {"サイクロンカルテット", 9, 200, 10000000000000, "ffff", "40"},
        {"エネルギー", 10, 2, 780000000000, "ffff", "41"},
        {"黒エネルギー", 10, 20, 38000000000000, "ffff", "42"},
        {"暗黒エネルギー", 10, 200, 100000000000000, "ffff", "43"},
        {"自動撃退アイテム", 99, 1, 100, "ttft", "01"},
    };
    // The array index is the item number, so a row in the wrong place fails under the wrong item.
    // A new item needs its row here: missing initialisers would leave null text pointers.
    for (int i = 0; i < ItemCatalogue::kCount; ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE("item " + std::to_string(i));
        const std::string nn = row.nn;
        // Typed values are compared here, where the row tests compare texts; a text that looks
        // right but parses wrongly would show up.
        const ItemRecord item(i);
        EXPECT_EQ(item.itemName, row.name);
        EXPECT_EQ(item.effectCode(), row.code);
        EXPECT_EQ(item.rewriteParam, row.param);
        EXPECT_EQ(item.itemCost, row.cost);
        auto flag = [](bool on) { return on ? 't' : 'f'; };
        // The tap flag is read straight from the save data. With nothing stored, the read gives
        // the catalogue's text.
        const std::string tap = save::read(ItemCatalogue::key(ItemField::itemTap, i));
        const std::string flags = {flag(item.shopOn), flag(item.sellOn), flag(item.soldOut),
                                   tap == "true" ? 't' : (tap == "false" ? 'f' : '?')};
        EXPECT_EQ(flags, row.shopSellSoldTap);
        EXPECT_EQ(item.itemSpriteAddress, "item/item" + nn + ".png");
        EXPECT_EQ(item.itemBookSpriteAddress, "item/itemBook" + nn + ".png");
        EXPECT_EQ(item.indefiniteItemSpriteAddress, "item/noItem_common.png");
        EXPECT_EQ(item.noSellItemSpriteAddress, "item/lockItem" + nn + ".png");
        EXPECT_EQ(item.soldOutItemSpraiteAddress, "item/soldOutItem" + nn + ".png");
        const bool shooterUnit = i == ItemCatalogue::kShooterUnit;
        // Item 7 has picture number 04 but locked page 06; item 12 uses its own number, 14, for
        // both.
        const bool limit = i >= 5 && i <= 8;  // the four limits share one locked page
        EXPECT_EQ(item.noSellItemBookSpriteAddress,
                  shooterUnit ? "" : "item/itemBook-Lock" + (limit ? "06" : nn) + ".png");
        // No sharing for sold-out pages: item 7 gets itemBook-Get04, so the choice made for locked
        // pages must not be copied here.
        EXPECT_EQ(item.soldOutItemBookSpriteAddress,
                  shooterUnit ? "" : "item/itemBook-Get" + nn + ".png");
    }
}

}  // namespace

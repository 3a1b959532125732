/*
 * Turns a compiled-in table into full item rows and answers questions about them. rows() builds
 * them once through makeRow, which copies the numbers and flags and derives the picture paths from
 * the picture number. An item's number is its position in the table. key() gives a field's text as
 * the default of its save key, so a record with nothing saved takes the values from here, and
 * fieldText has to write them in a form that ItemRecord::load can read back.
 */
#include "game/items/item_catalogue.h"

#include <cstdio>

#include "engine/base/number_text.h"

namespace {

// One item as it ships: its name, what it changes (a factory kind or one of
// the codes), by how much, its cost, its flags and the number of its pictures.
// The spaces in the names of the two bigger blood packs are ideographic.
struct Shipped {
    const char* name;
    int code;
    float param;
    double cost;
    // Shown in the shop; while false, the cell is just the common placeholder, whatever the other
    // flags say.
    bool shopOn;
    // On sale; an item shown without it opens the locked page.
    bool sellOn;
    bool soldOut;
    // True only for the shooter unit, which is on sale from the start and so would otherwise count
    // as new in itemNewFlags.
    bool itemTap;
    // Not the item's number: item 0 uses picture 6 and item 42 uses picture 1.
    int picture;
};

// The order is part of the data, since a row's position is the item number used in the save keys
// and by the unlock passes. Items 0 to 4 raise tap power, 5 to 8 are the shell limits, 9 to 41
// hold three boosters per factory kind from weakest to strongest, and 42 is the shooter unit.
// Inserting or moving a row would attach saved fields to a different item.
constexpr Shipped kShipped[] = {
    {"タップアイテム１", 97, 20, 5000, false, false, false, false, 6},
    {"タップアイテム２", 97, 400, 500000, false, false, false, false, 7},
    {"タップアイテム３", 97, 10000, 50000000, false, false, false, false, 8},
    {"タップアイテム４", 97, 1000000, 5000000000, false, false, false, false, 9},
    {"タップアイテム５", 97, 100000000, 500000000000, false, false, false, false, 10},
    {"自動撃退アイテム上限2", 98, 2, 100, true, true, false, false, 2},
    {"自動撃退アイテム上限4", 98, 4, 1000, true, false, false, false, 3},
    {"自動撃退アイテム上限7", 98, 7, 10000, false, false, false, false, 4},
    {"自動撃退アイテム上限10", 98, 10, 100000, false, false, false, false, 5},
    {"匠のふんどし", 0, 2, 150, false, false, false, false, 11},
    {"カリスマのふんどし", 0, 20, 15000, false, false, false, false, 12},
    {"伝説のふんどし", 0, 200, 15000000, false, false, false, false, 13},
    {"種の新開発", 1, 2, 1000, false, false, false, false, 14},
    {"種の新開発S", 1, 20, 100000, false, false, false, false, 15},
    {"種の新開発MAX", 1, 200, 100000000, false, false, false, false, 16},
    {"ロボット", 2, 2, 4000, false, false, false, false, 17},
    {"スーパーロボット", 2, 20, 400000, false, false, false, false, 18},
    {"スーパーロボット改", 2, 200, 400000000, false, false, false, false, 19},
    {"雨雲", 3, 2, 25000, false, false, false, false, 20},
    {"聖なる雨具", 3, 20, 2500000, false, false, false, false, 21},
    {"奇跡の雨雲", 3, 200, 2500000000, false, false, false, false, 22},
    {"燃焼ガス", 4, 2, 120000, false, false, false, false, 23},
    {"不思議なガス", 4, 20, 12000000, false, false, false, false, 24},
    {"超天然ガス", 4, 200, 12000000000, false, false, false, false, 25},
    {"神の懐", 5, 2, 550000, false, false, false, false, 26},
    {"神々の懐", 5, 20, 55000000, false, false, false, false, 27},
    {"神たちの懐MAX", 5, 200, 55000000000, false, false, false, false, 28},
    {"秘術書", 6, 2, 2500000, false, false, false, false, 29},
    {"黒秘術書", 6, 20, 250000000, false, false, false, false, 30},
    {"奇跡の秘術書", 6, 200, 250000000000, false, false, false, false, 31},
    {"火星人の血液", 7, 2, 17777770, false, false, false, false, 32},
    {"火星人の血液　お徳用", 7, 20, 1777777000, false, false, false, false, 33},
    {"火星人の血液　大容量", 7, 200, 800000000000, false, false, false, false, 34},
    {"同盟契約３年", 8, 2, 1333333330, false, false, false, false, 35},
    {"同盟契約１０年", 8, 20, 133333333000, false, false, false, false, 36},
    {"同盟契約無期限", 8, 200, 4000000000000, false, false, false, false, 37},
    {"サイクロンダブル", 9, 2, 44000000000, false, false, false, false, 38},
    {"サイクロントリプル", 9, 20, 2500000000000, false, false, false, false, 39},
    {"サイクロンカルテット", 9, 200, 10000000000000, false, false, false, false, 40},
    {"エネルギー", 10, 2, 780000000000, false, false, false, false, 41},
    {"黒エネルギー", 10, 20, 38000000000000, false, false, false, false, 42},
    {"暗黒エネルギー", 10, 200, 100000000000000, false, false, false, false, 43},
    {"自動撃退アイテム", 99, 1, 100, true, true, false, true, 1},
};

ItemCatalogueRow makeRow(const Shipped& item) {
    char digits[8];
    // Pads to two digits, so 6 leads to item/item06.png and 11 to item/item11.png. The largest
    // number in the table is 43, which fits the buffer easily.
    std::snprintf(digits, sizeof digits, "%02d", item.picture);
    const std::string number = digits;
    ItemCatalogueRow row;
    row.itemName = item.name;
    row.rewriteParamName = item.code;
    row.rewriteParam = item.param;
    row.itemCost = item.cost;
    row.shopOn = item.shopOn;
    row.sellOn = item.sellOn;
    row.soldOut = item.soldOut;
    row.itemTap = item.itemTap;
    row.itemSpriteAddress = "item/item" + number + ".png";
    row.itemBookSpriteAddress = "item/itemBook" + number + ".png";
    // Carries no number: all items share this picture until they are shown.
    row.indefiniteItemSpriteAddress = "item/noItem_common.png";
    row.noSellItemSpriteAddress = "item/lockItem" + number + ".png";
    row.soldOutItemSpraiteAddress = "item/soldOutItem" + number + ".png";
    // The shell limits share one locked page; the shooter unit is never
    // locked nor sold out, so it has neither page.
    const ItemEffect effect = ItemCatalogue::effect(item.code);
    if (effect == ItemEffect::ShooterLimit) {
        row.noSellItemBookSpriteAddress = "item/itemBook-Lock06.png";
    } else if (effect != ItemEffect::ShooterUnit) {
        row.noSellItemBookSpriteAddress = "item/itemBook-Lock" + number + ".png";
    }
    if (effect != ItemEffect::ShooterUnit) {
        row.soldOutItemBookSpriteAddress = "item/itemBook-Get" + number + ".png";
    }
    return row;
}

std::vector<ItemCatalogueRow> makeCatalogue() {
    std::vector<ItemCatalogueRow> rows;
    for (const Shipped& item : kShipped) {
        rows.push_back(makeRow(item));
    }
    return rows;
}

// The exact words matter, because ItemRecord::load and itemNewFlags compare the stored text with
// them.
const char* flagText(bool flag) {
    return flag ? "true" : "false";
}

}  // namespace

// Numbers leave through numberText and come back through leadingNumber in ItemRecord::load. A new
// field needs a case here and a matching line there.
std::string ItemCatalogueRow::fieldText(save::ItemField which) const {
    using save::ItemField;
    switch (which) {
        case ItemField::itemName:
            return itemName;
        case ItemField::itemCost:
            return kiln::numberText(itemCost);
        case ItemField::itemSpriteAddress:
            return itemSpriteAddress;
        case ItemField::itemBookSpriteAddress:
            return itemBookSpriteAddress;
        case ItemField::noSellItemSpriteAddress:
            return noSellItemSpriteAddress;
        case ItemField::noSellItemBookSpriteAddress:
            return noSellItemBookSpriteAddress;
        case ItemField::indefiniteItemSpriteAddress:
            return indefiniteItemSpriteAddress;
        case ItemField::soldOutItemSpraiteAddress:
            return soldOutItemSpraiteAddress;
        case ItemField::soldOutItemBookSpriteAddress:
            return soldOutItemBookSpriteAddress;
        case ItemField::rewriteParamName:
            return kiln::numberText(rewriteParamName);
        case ItemField::rewriteParam:
            return kiln::numberText(rewriteParam);
        case ItemField::shopOn:
            return flagText(shopOn);
        case ItemField::sellOn:
            return flagText(sellOn);
        case ItemField::soldOut:
            return flagText(soldOut);
        case ItemField::itemTap:
            return flagText(itemTap);
    }
    // Reached only for a value that is none of the enumerators handled above.
    return itemName;
}

// Boosters are a range and the others single codes: 10 is a booster, while 11, 96 or a negative
// code gives None.
ItemEffect ItemCatalogue::effect(int code) {
    if (code >= 0 && code <= kLastBoosterCode) {
        return ItemEffect::FactoryBooster;
    }
    switch (code) {
        case kTapPowerCode:
            return ItemEffect::TapPower;
        case kShooterLimitCode:
            return ItemEffect::ShooterLimit;
        case kShooterUnitCode:
            return ItemEffect::ShooterUnit;
        default:
            return ItemEffect::None;
    }
}

int ItemCatalogue::strongestBoosterUnits(int kind) {
    switch (kind) {
        case 8:
            return 90;
        case 9:
            return 55;
        case 10:
            return 35;
        default:
            return 100;
    }
}

const std::vector<ItemCatalogueRow>& ItemCatalogue::rows() {
    // Built on the first call and kept until the program ends, so references to rows stay valid. A
    // local static is initialised once even if several threads arrive together.
    static const std::vector<ItemCatalogueRow> catalogue = makeCatalogue();
    return catalogue;
}

const ItemCatalogueRow& ItemCatalogue::row(int item) {
    // The cast turns a negative number into a huge index, so at() throws std::out_of_range for it
    // just as for 43 and above.
    return rows().at(static_cast<std::size_t>(item));
}

SaveKey<std::string> ItemCatalogue::key(save::ItemField field, int item) {
    return save::itemField(field, item, row(item).fieldText(field));
}

/*
 * Reads an item's fields from the save data into typed members and works out its price. load()
 * fetches each field as text through the catalogue's key and converts the numbers and flags.
 * Prices and the purchase record are then computed from the members, so they reflect the last load
 * and whatever was changed in memory since.
 */
#include "game/items/item_record.h"

#include <cmath>

#include "core/save_data.h"
#include "engine/base/number_text.h"

namespace {

using save::ItemField;

std::string stored(ItemField field, int item) {
    return save::read(ItemCatalogue::key(field, item));
}

const char* flagText(bool flag) {
    return flag ? "true" : "false";
}

}  // namespace

ItemRecord::ItemRecord(int item) : index(item) {
    load();
}

// Calling this again discards changes made only in memory: the unlock passes, for one, raise
// shopOn without storing it.
void ItemRecord::load() {
    itemName = stored(ItemField::itemName, index);
    itemSpriteAddress = stored(ItemField::itemSpriteAddress, index);
    itemBookSpriteAddress = stored(ItemField::itemBookSpriteAddress, index);
    rewriteParamName = kiln::leadingNumber<int>(stored(ItemField::rewriteParamName, index));
    rewriteParam = kiln::leadingNumber<float>(stored(ItemField::rewriteParam, index));
    // Only the exact text "true" sets a flag.
    shopOn = stored(ItemField::shopOn, index) == "true";
    sellOn = stored(ItemField::sellOn, index) == "true";
    soldOut = stored(ItemField::soldOut, index) == "true";
    itemTap = stored(ItemField::itemTap, index) == "true";
    indefiniteItemSpriteAddress = stored(ItemField::indefiniteItemSpriteAddress, index);
    noSellItemSpriteAddress = stored(ItemField::noSellItemSpriteAddress, index);
    soldOutItemSpraiteAddress = stored(ItemField::soldOutItemSpraiteAddress, index);
    itemCost = kiln::leadingNumber<double>(stored(ItemField::itemCost, index));
    noSellItemBookSpriteAddress = stored(ItemField::noSellItemBookSpriteAddress, index);
    soldOutItemBookSpriteAddress = stored(ItemField::soldOutItemBookSpriteAddress, index);
}

double ItemRecord::priceWithShellsHeld(int held) const {
    double price = itemCost;
    // Once infinite (or zero) the price stays so: a corrupt shell count must
    // not cost two billion steps.
    for (int s = 0; s < held && std::isfinite(price) && price != 0; ++s) {
        price *= 10;
    }
    return price;
}

double ItemRecord::currentPrice() const {
    return isShooterUnit() ? priceWithShellsHeld(save::read(save::shooter)) : itemCost;
}

// soldOut is fixed text, so the record says sold out whatever the member holds, for the shooter
// unit too. itemCost and itemTap are not carried, so a listener cannot take the price from here.
kiln::ValueMap ItemRecord::purchaseRecord() const {
    return {
        {"itemName", kiln::Value(itemName)},
        {"itemSpriteAddress", kiln::Value(itemSpriteAddress)},
        {"itemBookSpriteAddress", kiln::Value(itemBookSpriteAddress)},
        {"rewriteParamName", kiln::Value(effectCode())},
        {"rewriteParam", kiln::Value(rewriteParam)},
        {"shopOn", kiln::Value(flagText(shopOn))},
        {"sellOn", kiln::Value(flagText(sellOn))},
        {"soldOut", kiln::Value("true")},
        {"indefiniteItemSpriteAddress", kiln::Value(indefiniteItemSpriteAddress)},
        {"noSellItemSpriteAddress", kiln::Value(noSellItemSpriteAddress)},
        {"soldOutItemSpraiteAddress", kiln::Value(soldOutItemSpraiteAddress)},
        {"noSellItemBookSpriteAddress", kiln::Value(noSellItemBookSpriteAddress)},
        {"soldOutItemBookSpriteAddress", kiln::Value(soldOutItemBookSpriteAddress)},
    };
}

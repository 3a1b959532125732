/*
 * Builds the save keys whose names depend on an index or a controller's name, and pairs each with
 * its default. Nothing here reads the store: the read and write templates take the finished key.
 * The names are what saved data is found under, so changing one makes its stored values read as
 * absent.
 */
#include "core/save_data.h"

#include <utility>

namespace save {

namespace {

// The index follows with no separator: "FactoryRate" and 3 give "FactoryRate3".
std::string indexed(const char* base, int index) {
    return base + std::to_string(index);
}

}  // namespace

SaveKey<int> factoryCount(int kind) {
    // The name is digits alone, so kind 3 is stored under "70003".
    return {std::to_string(70000 + kind), 0};
}

SaveKey<int> factoryRate(int kind) {
    return {indexed("FactoryRate", kind), 0};
}

SaveKey<std::string> collectionOn(int ukon) {
    // This is a text key, so it holds "true" or "false" as a string and must not be read as a
    // bool.
    return ukonField(UkonField::collectionOn, ukon, "false");
}

SaveKey<bool> collectionNewFlagForUkon(int ukon) {
    return {indexed("CollectionNewFlagForUkon", ukon), false};
}

SaveKey<int> controllerIndex(const std::string& controller) {
    // The default of -1 tells a controller that has no stored position from one at position 0.
    return {controller + "_idx", -1};
}

// The switch has no default case, so a compiler can warn when a new field lacks a name.
const char* fieldName(ItemField field) {
    switch (field) {
        case ItemField::itemName:
            return "itemName";
        case ItemField::itemCost:
            return "itemCost";
        case ItemField::itemSpriteAddress:
            return "itemSpriteAddress";
        case ItemField::itemBookSpriteAddress:
            return "itemBookSpriteAddress";
        case ItemField::noSellItemSpriteAddress:
            return "noSellItemSpriteAddress";
        case ItemField::noSellItemBookSpriteAddress:
            return "noSellItemBookSpriteAddress";
        case ItemField::indefiniteItemSpriteAddress:
            return "indefiniteItemSpriteAddress";
        case ItemField::soldOutItemSpraiteAddress:
            // The spelling is part of the stored key and must stay as it is.
            return "soldOutItemSpraiteAddress";
        case ItemField::soldOutItemBookSpriteAddress:
            return "soldOutItemBookSpriteAddress";
        case ItemField::rewriteParamName:
            return "rewriteParamName";
        case ItemField::rewriteParam:
            return "rewriteParam";
        case ItemField::shopOn:
            return "shopOn";
        case ItemField::sellOn:
            return "sellOn";
        case ItemField::soldOut:
            return "soldOut";
        case ItemField::itemTap:
            return "itemTap";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

SaveKey<std::string> itemField(ItemField field, int item, std::string catalogueValue) {
    return {indexed(fieldName(field), item), std::move(catalogueValue)};
}

const char* fieldName(UkonField field) {
    switch (field) {
        case UkonField::ukonName:
            return "ukonName";
        case UkonField::ukonSpriteAddress:
            return "ukonSpriteAddress";
        case UkonField::ukonSpriteAddress2:
            return "ukonSpriteAddress2";
        case UkonField::ukonBookSpriteAddress:
            return "ukonBookSpriteAddress";
        case UkonField::ukonPattern:
            return "ukonPattern";
        case UkonField::chinsuhoPattern:
            return "chinsuhoPattern";
        case UkonField::rewriteParam:
            // The one name here that differs from its enumerator.
            return "ukonRewriteParam";
        case UkonField::collectionOn:
            return "collectionOn";
        case UkonField::indefiniteUkonSpriteAddress:
            return "indefiniteUkonSpriteAddress";
        case UkonField::collectionUkonSpriteAddress:
            return "collectionUkonSpriteAddress";
        case UkonField::ukonSize:
            return "ukonSize";
        case UkonField::nextWaitingTime:
            return "nextWaitingTime";
    }
    return "";
}

SaveKey<std::string> ukonField(UkonField field, int ukon, std::string catalogueValue) {
    return {indexed(fieldName(field), ukon), std::move(catalogueValue)};
}

void flush() {
    // Acts on the whole store, so one call serves a group of writes.
    kiln::Engine::get().store().flush();
}

}  // namespace save

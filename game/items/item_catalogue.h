#pragma once

#include <string>
#include <vector>

#include "core/save_data.h"

// One item as the game ships it: the texts that every field of the item's
// record falls back to while the save data holds none of its own.
struct ItemCatalogueRow {
    std::string itemName;
    std::string itemSpriteAddress;
    std::string itemBookSpriteAddress;
    std::string rewriteParamName;
    std::string rewriteParam;
    std::string shopOn;
    std::string sellOn;
    std::string soldOut;
    std::string indefiniteItemSpriteAddress;
    std::string noSellItemSpriteAddress;
    std::string soldOutItemSpraiteAddress;
    std::string itemCost;
    std::string noSellItemBookSpriteAddress;
    std::string soldOutItemBookSpriteAddress;
    // Whether the item counts as already looked at; feeds only the new mark.
    std::string itemTap;

    const std::string& field(save::ItemField which) const;
};

// The 43 shop items, compiled in as text and parsed once.
class ItemCatalogue {
public:
    static constexpr int kCount = 43;
    // Bought again and again, one shell at a time.
    static constexpr int kShooterUnit = 42;
    // The factory boosters: three per kind, items 9 + 3k to 11 + 3k.
    static constexpr int kFirstBooster = 9;
    static constexpr int kLastBooster = 41;

    // What an item changes, by its rewriteParamName. Codes 0 to 10 boost the
    // factory kind of that index.
    static constexpr int kLastBoosterCode = 10;
    static constexpr int kTapPowerCode = 97;
    static constexpr int kShooterLimitCode = 98;
    static constexpr int kShooterUnitCode = 99;

    // Units of factory kind k owned that put its strongest booster on sale:
    // the later kinds are dearer, so they need fewer.
    static int strongestBoosterUnits(int kind);

    static const std::vector<ItemCatalogueRow>& rows();
    // item is 0 to kCount - 1.
    static const ItemCatalogueRow& row(int item);
    // The save key of a field of an item, with the catalogue's text as default.
    static SaveKey<std::string> key(save::ItemField field, int item);
};

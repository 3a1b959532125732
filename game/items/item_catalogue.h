#pragma once

#include <string>
#include <vector>

#include "core/save_data.h"

// What an item changes, by its rewriteParamName code.
enum class ItemEffect {
    FactoryBooster,  // codes 0 to 10: the factory kind of that index
    TapPower,
    ShooterLimit,
    ShooterUnit,
    None,
};

// One item as the game ships it: what every field of the item's record falls
// back to while the save data holds none of its own.
struct ItemCatalogueRow {
    std::string itemName;
    std::string itemSpriteAddress;
    std::string itemBookSpriteAddress;
    int rewriteParamName = 0;
    float rewriteParam = 0;
    bool shopOn = false;
    bool sellOn = false;
    bool soldOut = false;
    std::string indefiniteItemSpriteAddress;
    std::string noSellItemSpriteAddress;
    std::string soldOutItemSpraiteAddress;
    double itemCost = 0;
    std::string noSellItemBookSpriteAddress;
    std::string soldOutItemBookSpriteAddress;
    // Whether the item counts as already looked at; feeds only the new mark.
    bool itemTap = false;

    // The field as the save data keeps it: the default of its key.
    std::string fieldText(save::ItemField which) const;
};

// The 43 shop items, compiled in and made into rows once.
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
    static ItemEffect effect(int code);

    // Units of factory kind k owned that put its strongest booster on sale:
    // the later kinds are dearer, so they need fewer.
    static int strongestBoosterUnits(int kind);

    static const std::vector<ItemCatalogueRow>& rows();
    // item is 0 to kCount - 1.
    static const ItemCatalogueRow& row(int item);
    // The save key of a field of an item, with the catalogue's text as default.
    static SaveKey<std::string> key(save::ItemField field, int item);
};

#pragma once

#include <string>

#include "engine/base/value.h"
#include "game/items/item_catalogue.h"

// One shop item's record: the fields of its catalogue row as the save data
// has them, the row giving the default of every field. The shop holds the 43.
class ItemRecord : public ItemCatalogueRow {
public:
    // Loads item index from the store.
    explicit ItemRecord(int item);
    void load();

    int getIndex() const { return index; }
    // What the item changes: a factory kind, or one of the codes of ItemCatalogue.
    int effectCode() const { return rewriteParamName; }
    ItemEffect effect() const { return ItemCatalogue::effect(rewriteParamName); }
    bool isShooterUnit() const { return effect() == ItemEffect::ShooterUnit; }
    // The shooter unit's price grows tenfold with every shell held.
    double priceWithShellsHeld(int held) const;
    // What the buy button asks now.
    double currentPrice() const;
    // The record as the "buyItem" event carries it, marked sold out.
    kiln::ValueMap purchaseRecord() const;

private:
    int index;
};

/*
 * Puts items on sale from saved progress and finds the ones to mark as new. The two unlock passes
 * change the records in memory but store only sellOn. itemNewFlags reads the store and not the
 * records, so it sees new unlocks only when it runs after the passes.
 */
#include "game/items/item_unlocks.h"

#include <array>

#include "core/save_data.h"
#include "game/items/item_catalogue.h"

namespace {

using save::ItemField;

constexpr int kGroupSize = 3;

void putOnSale(ItemRecord& item) {
    save::write(ItemCatalogue::key(ItemField::sellOn, item.getIndex()), "true");
    item.shopOn = true;
    item.sellOn = true;
}

// first is the weakest of three neighbouring boosters of one kind. With no units owned nothing
// changes.
void unlockGroup(const ItemRecords& items, int first, int owned, int kind) {
    ItemRecord& weak = *items[first];
    ItemRecord& strong = *items[first + 1];
    ItemRecord& strongest = *items[first + 2];
    // The ranges overlap for the later kinds: both last two apply.
    if (owned >= 1 && owned <= 19) {
        putOnSale(weak);
        strong.shopOn = true;
        strongest.shopOn = true;
        save::flush();
    }
    // Owning 40 of kind 10 passes this test and the next, whose threshold there is 35; owning 100
    // passes only the next.
    if (owned >= 20 && owned <= 99) {
        putOnSale(weak);
        putOnSale(strong);
        strongest.shopOn = true;
        save::flush();
    }
    if (owned >= ItemCatalogue::strongestBoosterUnits(kind)) {
        putOnSale(weak);
        putOnSale(strong);
        putOnSale(strongest);
        save::flush();
    }
}

}  // namespace

void unlockBoosters(const ItemRecords& items) {
    for (int kind = 0; kind <= ItemCatalogue::kLastBoosterCode; ++kind) {
        int owned = save::read(save::factoryCount(kind));
        // Walks whole groups of three. With 43 records the last group starts at 39, so item 42 is
        // never reached, and the groups at 0, 3 and 6 have codes that match no kind.
        for (int first = 0; first + kGroupSize <= static_cast<int>(items.size());
             first += kGroupSize) {
            if (items[first]->effectCode() == kind) {
                unlockGroup(items, first, owned, kind);
            }
        }
    }
}

void unlockTapAndShooterItems(const ItemRecords& items) {
    // Taps needed at each tap power before the next power can be bought.
    constexpr std::array<int, 5> kTapsNeeded{100, 500, 1200, 2000, 3500};
    items[0]->shopOn = true;
    for (int level = 0; level < static_cast<int>(kTapsNeeded.size()); ++level) {
        // A level short of taps is skipped without ending the loop, so each level is judged on its
        // own count.
        if (save::read(save::tapItems[level]) < kTapsNeeded[level]) {
            continue;
        }
        putOnSale(*items[level]);
        save::flush();
        // Shows the next item ahead of its sale, so it can appear locked; the last level has no
        // next one.
        if (level + 1 < static_cast<int>(kTapsNeeded.size())) {
            items[level + 1]->shopOn = true;
        }
    }
    // Each shell limit after the first goes on sale once the one before is bought.
    for (int j = 6; j <= 8; ++j) {
        if (items[j - 1]->soldOut) {
            putOnSale(*items[j]);
            save::flush();
        }
    }
}

std::vector<bool> itemNewFlags() {
    std::vector<bool> flags;
    for (int i = 0; i < ItemCatalogue::kCount; ++i) {
        flags.push_back(save::read(ItemCatalogue::key(ItemField::itemTap, i)) == "false" &&
                        save::read(ItemCatalogue::key(ItemField::sellOn, i)) == "true");
    }
    return flags;
}

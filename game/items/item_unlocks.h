#pragma once

#include <vector>

#include "game/items/item_record.h"

// The passes that put items on sale from the player's progress each time the
// shop opens. Going on sale is stored, so it lasts; being shown is decided
// afresh every time.

// The shop's records, in catalogue order, for the length of a pass.
using ItemRecords = std::vector<ItemRecord*>;

// Boosters of each factory kind, from the units of the kind owned.
void unlockBoosters(const ItemRecords& items);
// Tap power items from the taps made at each power, and the shell limits one
// after the other.
void unlockTapAndShooterItems(const ItemRecords& items);
// On sale and not yet looked at.
std::vector<bool> itemNewFlags();

#pragma once

#include <vector>

#include "game/items/item.h"

// The passes that put items on sale from the player's progress each time the
// shop opens. Going on sale is stored, so it lasts; being shown is decided
// afresh every time.

// Boosters of each factory kind, from the units of the kind owned.
void unlockBoosters(std::vector<Item>& items);
// Tap power items from the taps made at each power, and the shell limits one
// after the other.
void unlockTapAndShooterItems(std::vector<Item>& items);
// On sale and not yet looked at.
std::vector<bool> itemNewFlags();

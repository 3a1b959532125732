#pragma once

#include "game/ui/popup.h"

// The blocker of an item's detail page over the shop, and of the beam over
// the stage: it swallows every touch.
using ItemDetailLayer = Popup;

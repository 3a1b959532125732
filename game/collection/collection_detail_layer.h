#pragma once

#include "game/ui/popup.h"

// The popup of one ukon kind over the collection grid.
using CollectionDetailLayer = Popup;

#pragma once

#include "game/ui/popup.h"

// The modal blocker of the factory purchase popup: the popup itself, so it
// grows in with what it shows.
using FactoryBuyingLayer = Popup;

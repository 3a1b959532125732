#pragma once

#include "texts/texts.h"

// The game's own texts, as it has always spoken them.
extern const Texts kJapanese;

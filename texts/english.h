/*
 * Declares the English table, which textsFor() picks for every language but Japanese.
 */
#pragma once

#include "texts/texts.h"

extern const Texts kEnglish;

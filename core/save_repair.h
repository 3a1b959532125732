#pragma once

// Values a broken or hand-edited save may hold that the game cannot play
// with (a stage outside the progress table, a stock that is no number): each
// is put back in range in the store, with one line on stderr, before the
// game reads it.
namespace save {

void repairHostileValues(int progressSteps);

}  // namespace save

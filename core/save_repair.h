#pragma once

// Values a broken or hand-edited save may hold that the game cannot play
// with (a stock that is no number or below 0, a count below 0, a step outside
// its table, an invader's share of the stock outside 0 to 1): each is put
// back in range in the store, with one line on stderr, before the game reads
// it. A save with nothing to mend is left as it is and nothing is said, so
// running it twice says each thing once.
namespace save {

void repairHostileValues();

}  // namespace save

#pragma once

namespace milfos::app {

// What milfos returns besides 0: a run that failed (the save could not be
// used or written, a screenshot was not saved), or bad use (bad options, no
// display, another copy already running on the same save).
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadUsage = 2;

}  // namespace milfos::app

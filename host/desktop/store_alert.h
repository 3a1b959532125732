#pragma once

namespace host {

// The player's answers to the store alert, as the game's callback reads them.
inline constexpr int kAlertReview = 1;
inline constexpr int kAlertNever = 2;
inline constexpr int kAlertLater = 0;

// Asks in a message box with three buttons; "later" when the box cannot be
// shown (and a line on stderr says why).
int askStoreAlert();

}  // namespace host

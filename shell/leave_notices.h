#pragma once

// The notices scheduled when the app goes to the background: one for each of
// the next eight invasions, six hours apart, and one when the stock is about
// to pass its record.
#include "game/main/production.h"

namespace leave_notices {

inline constexpr int kInvasionPeriod = Production::kInvasionPeriodSeconds;
inline constexpr int kInvasions = Production::kInvasionsCounted;
inline constexpr int kFirstInvasionId = 101;
inline constexpr int kRecordId = 202;

// Cancels and schedules them from the save data: shells, stock, record, rate.
void schedule();

}  // namespace leave_notices

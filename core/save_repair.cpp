/*
 * Checks the progress stage and six amounts, and writes back only those that are out of range, so
 * a sound save is left as it was.
 */
#include "core/save_repair.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/save_data.h"
#include "engine/base/log.h"

namespace save {

namespace {

// Stored is deduced, so productRate, which is written as a float, can pass through as well.
template <class Stored>
void finiteOrZero(const SaveKey<double, Stored>& key) {
    const double value = read(key);
    // Catches infinities and NaN only; a negative amount is finite and stays.
    if (!std::isfinite(value)) {
        kiln::logLine("save: '" + key.name + "' holds " + std::to_string(value) +
                      ", which is no amount; it starts again from 0");
        write(key, 0.0);
    }
}

}  // namespace

void repairHostileValues(int progressSteps) {
    const int stage = read(progressStage);
    if (stage < 0 || stage > progressSteps) {
        // With 30 steps, -4 becomes 0 and 99 becomes 30. std::clamp needs progressSteps to be at
        // least 0.
        const int clamped = std::clamp(stage, 0, progressSteps);
        kiln::logLine("save: '" + progressStage.name + "' holds " + std::to_string(stage) +
                      ", outside 0 to " + std::to_string(progressSteps) + "; it is taken as " +
                      std::to_string(clamped));
        write(progressStage, clamped);
    }
    finiteOrZero(chinsuko);
    finiteOrZero(grossChinsuko);
    finiteOrZero(maxPossessionChinsuko);
    finiteOrZero(tapChinsuko);
    finiteOrZero(breakChinsuko);
    finiteOrZero(productRate);
}

}  // namespace save

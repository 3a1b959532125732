/*
 * Keeps a fixed table of play styles, finds one by exact, case-sensitive name and joins the names
 * with commas.
 */
#include "app/autoplay_profile.h"

#include <array>

namespace milfos::app {

namespace {

constexpr double kMinute = 60;
constexpr double kHour = 60 * kMinute;

const std::array<AutoplayProfile, 4>& profiles() {
    // Columns after the name are session length, seconds between session starts, and taps a
    // second: active plays 30 minutes every 4 hours at 6 taps.
    static const std::array<AutoplayProfile, 4> all{{
        {"active", 30 * kMinute, 4 * kHour, 6},
        {"casual", 5 * kMinute, 8 * kHour, 4},
        {"idle", 1 * kMinute, 24 * kHour, 3},
        {"fast", 2 * kMinute, 10 * kMinute, 8},
    }};
    return all;
}

}  // namespace

std::optional<AutoplayProfile> findAutoplayProfile(std::string_view name) {
    for (const AutoplayProfile& profile : profiles()) {
        if (profile.name == name) {
            return profile;
        }
    }
    return std::nullopt;
}

std::string autoplayProfileNames() {
    std::string names;
    for (const AutoplayProfile& profile : profiles()) {
        names += names.empty() ? profile.name : ", " + profile.name;
    }
    return names;
}

}  // namespace milfos::app

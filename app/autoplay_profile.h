#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace milfos::app {

// How an automatic player plays: sessions of a length, one every so often,
// tapping the submarine at a rate. Between sessions the game is in the
// background and the clock jumps.
struct AutoplayProfile {
    std::string name;
    double sessionSeconds = 0;
    double everySeconds = 0;  // from the start of one session to the next
    double tapsPerSecond = 0;
};

// The known profiles: active, casual, idle, and fast (short sessions close
// together, for tests).
std::optional<AutoplayProfile> findAutoplayProfile(std::string_view name);
std::string autoplayProfileNames();

}  // namespace milfos::app

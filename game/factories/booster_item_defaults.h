#pragma once

#include <array>

// Catalogue defaults of the factory boosters, items 9 to 41: the fields that
// restoring a factory's item factor reads. Each kind has three boosters, of
// 2, 20 and 200. The full item catalogue is to take these over.
struct BoosterItemDefaults {
    const char* rewriteParamName;  // the factory kind boosted
    const char* rewriteParam;      // the multiplier
    const char* soldOut;
};

inline constexpr int kFirstBoosterItem = 9;
inline constexpr int kLastBoosterItem = 41;

// Item kFirstBoosterItem first.
inline constexpr std::array<BoosterItemDefaults, kLastBoosterItem - kFirstBoosterItem + 1>
    kBoosterItemDefaults{{
        {"0", "2", "false"},    {"0", "20", "false"},  {"0", "200", "false"}, {"1", "2", "false"},
        {"1", "20", "false"},   {"1", "200", "false"}, {"2", "2", "false"},   {"2", "20", "false"},
        {"2", "200", "false"},  {"3", "2", "false"},   {"3", "20", "false"},  {"3", "200", "false"},
        {"4", "2", "false"},    {"4", "20", "false"},  {"4", "200", "false"}, {"5", "2", "false"},
        {"5", "20", "false"},   {"5", "200", "false"}, {"6", "2", "false"},   {"6", "20", "false"},
        {"6", "200", "false"},  {"7", "2", "false"},   {"7", "20", "false"},  {"7", "200", "false"},
        {"8", "2", "false"},    {"8", "20", "false"},  {"8", "200", "false"}, {"9", "2", "false"},
        {"9", "20", "false"},   {"9", "200", "false"}, {"10", "2", "false"},  {"10", "20", "false"},
        {"10", "200", "false"},
    }};

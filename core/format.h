#pragma once

#include <string>

// Chinsuko amounts as the player reads them: the whole number in decimal,
// grouped by three with ",", never abbreviated however large.
class format {
public:
    // Rounded to a whole number as "%.0f" rounds (half to even).
    static std::string formatNumber(double x);
    // Exactly one digit after the point, as "%.1f" prints it.
    static std::string formatNumberDotOne(double x);
};

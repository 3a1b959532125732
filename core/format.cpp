#include "core/format.h"

#include <cmath>
#include <cstdio>

namespace {

// The largest double prints with 309 digits; the sign and a decimal fit too.
constexpr int kBufferSize = 320;

// Inserts "," every three digits to the left of integerEnd. No separator may
// follow a leading minus sign.
std::string group(const char* text, int length, int integerEnd) {
    int firstDigit = text[0] == '-' ? 1 : 0;
    int digits = integerEnd - firstDigit;
    int separators = digits > 3 ? (digits - 1) / 3 : 0;
    std::string out;
    out.reserve(static_cast<std::size_t>(length + separators));
    out.append(text, static_cast<std::size_t>(firstDigit));
    int lead = digits - 3 * separators;
    out.append(text + firstDigit, static_cast<std::size_t>(lead));
    for (int i = firstDigit + lead; i < integerEnd; i += 3) {
        out.push_back(',');
        out.append(text + i, 3);
    }
    out.append(text + integerEnd, static_cast<std::size_t>(length - integerEnd));
    return out;
}

// Fixed-point text rounded as printf rounds, then grouped; infinities and
// NaN exactly as printf spells them.
std::string fixed(double x, int decimals) {
    char text[kBufferSize];
    int length = std::snprintf(text, sizeof text, "%.*f", decimals, x);
    if (!std::isfinite(x)) {
        return std::string(text, static_cast<std::size_t>(length));
    }
    return group(text, length, decimals == 0 ? length : length - 1 - decimals);
}

}  // namespace

std::string format::formatNumber(double x) {
    return fixed(x, 0);
}

std::string format::formatNumberDotOne(double x) {
    return fixed(x, 1);
}

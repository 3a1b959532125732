#include "core/format.h"

#include <cmath>
#include <cstdio>

namespace {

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

// The largest double prints with 309 digits; one more for the sign and the
// decimals leaves room to spare.
constexpr int kBufferSize = 352;

}  // namespace

std::string format::formatNumber(double x) {
    char text[kBufferSize];
    int length = std::snprintf(text, sizeof text, "%.0f", x);
    if (!std::isfinite(x)) {
        return std::string(text, static_cast<std::size_t>(length));
    }
    return group(text, length, length);
}

std::string format::formatNumberDotOne(double x) {
    char text[kBufferSize];
    int length = std::snprintf(text, sizeof text, "%.1f", x);
    if (!std::isfinite(x)) {
        return std::string(text, static_cast<std::size_t>(length));
    }
    return group(text, length, length - 2);
}

/*
 * Parses with strtol and clamps before narrowing to int.
 */
#include "core/parse.h"

#include <climits>
#include <cstdlib>

namespace parse {

int leadingInt(const std::string& text) {
    long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long has 64 bits, 3000000000 arrives intact and gives 2147483647.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace parse

#pragma once

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "engine/base/float_text.h"

// Numbers kept as text, in the store, in assets and on the command line: the
// one reader of them all.
namespace kiln {

template <class T>
std::from_chars_result readNumber(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        return readFloating(first, last, value);
    } else {
        return std::from_chars(first, last, value);
    }
}

// The number the whole text spells, or nothing: no spaces, no '+', nothing
// left over.
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = readNumber(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// The number a text starts with, as C's atoi and a stream read it: leading
// spaces and one '+' are skipped, whatever follows the number is ignored, a
// text without one reads 0, and a number beyond the type's range is clamped.
template <class T>
T leadingNumber(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string_view::npos) {
        return T{};
    }
    text.remove_prefix(start);
    const bool plus = text.starts_with('+');
    if (plus) {
        text.remove_prefix(1);
    }
    const std::string_view digits = !plus && text.starts_with('-') ? text.substr(1) : text;
    // Only digits start a number: "inf" and "nan" are words here.
    if (digits.empty() ||
        (digits.front() != '.' && (digits.front() < '0' || digits.front() > '9'))) {
        return T{};
    }
    T value{};
    auto [ptr, ec] = readNumber(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if constexpr (std::numeric_limits<T>::is_integer) {
            return text.starts_with('-') ? std::numeric_limits<T>::min()
                                         : std::numeric_limits<T>::max();
        } else {
            const std::string_view rest(digits.data(),
                                        static_cast<std::size_t>(ptr - digits.data()));
            if (rest.find("e-") != std::string_view::npos ||
                rest.find("E-") != std::string_view::npos) {
                return T{};
            }
            return text.starts_with('-') ? std::numeric_limits<T>::lowest()
                                         : std::numeric_limits<T>::max();
        }
    }
    return ec == std::errc() ? value : T{};
}

// The shortest text that reads back as the same value, never with an exponent
// ("0.12", "100000000"), for numbers the store keeps as text.
template <class T>
std::string numberText(T value) {
    // A double written out in full takes up to 309 digits before the point.
    char buffer[400];
    std::to_chars_result written;
    if constexpr (std::is_floating_point_v<T>) {
        written = writeShortestFixed(buffer, buffer + sizeof buffer, value);
    } else {
        written = std::to_chars(buffer, buffer + sizeof buffer, value);
    }
    return std::string(buffer, written.ptr);
}

}  // namespace kiln

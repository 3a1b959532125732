#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace milfos::app {

// The whole text as a number, or nullopt (no leading '+', no trailing junk).
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace milfos::app

#pragma once

#include <sstream>
#include <string>

// Numbers in the texts that catalogues and the save data keep.
namespace text_number {

// The leading decimal whole number, as atoi reads it ("12abc" is 12, "20.5"
// 20, "abc" 0), clamped to int instead of overflowing on a corrupt store.
int leadingInt(const std::string& text);

// The leading decimal number as a stream reads it; 0 when there is none.
template <class T>
T leading(const std::string& text) {
    T value{};
    std::istringstream(text) >> value;
    return value;
}

}  // namespace text_number

#pragma once

#include <sstream>
#include <string>

// Numbers kept as text: catalogue rows and the fields of stored records.
namespace parse {

// The leading decimal whole number, as atoi reads it ("20.5" is 20, "12abc"
// 12, an empty or foreign text 0), clamped to int so a corrupt store cannot
// overflow it.
int leadingInt(const std::string& text);

// As a stream extracts it: the leading number, 0 when there is none.
template <class T>
T extract(const std::string& text) {
    T value{};
    std::istringstream(text) >> value;
    return value;
}

}  // namespace parse

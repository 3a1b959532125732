/*
 * Escapes text byte by byte, so a multi-byte UTF-8 character becomes several %XX groups.
 */
#include "host/desktop/percent_encoding.h"

#include <cctype>

namespace host {

namespace {

bool unreserved(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string percentEncode(std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // isalnum follows the locale; the first test keeps bytes from 0x80 up out of it.
        if (byte < 0x80 && unreserved(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            // High half first: a space, 0x20, becomes %20.
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

}  // namespace host

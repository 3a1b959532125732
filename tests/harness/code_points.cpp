/*
 * Decodes UTF-8 by lead byte, without validating, so that the layout checks can sort characters by
 * code point.
 */
#include "tests/harness/code_points.h"

namespace milfos::test {

std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // The mask strips the length bits: lead 0xE3 has extra 2, and 0x3F >> 2 is 0x0F, which
        // leaves 3.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

}  // namespace milfos::test

/*
 * Checks the two wrapping functions against tables of input and expected rows. Both take the
 * measuring function as an argument, so no font is needed: tenPerCharacter gives each character
 * ten points, and a width of 100 holds exactly ten of them.
 */
#include "game/ui/wrapped_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Ten points a character, whatever its bytes.
float tenPerCharacter(const std::string& text) {
    float width = 0;
    for (char byte : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the three bytes of あ
        // count as one character, 10 points.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            width += 10;
        }
    }
    return width;
}

TEST(WrapLine, BreaksAtSpacesKeepsTheIndentAndCutsOnlyWordsTooWide) {
    struct Case {
        const char* name;
        std::string line;
        float width;
        Lines lines;
    };
    const Case cases[] = {
        {"empty", "", 100, {""}},
        {"exactly the width", "exactly 10", 100, {"exactly 10"}},
        {"at the last space that fits", "aaaa bbbb cccc", 100, {"aaaa bbbb", "cccc"}},
        {"indented", "   aaaa bbbb cccc", 100, {"   aaaa", "   bbbb", "   cccc"}},
        {"inner spaces kept", "aaaa  bbbb cccc", 100, {"aaaa  bbbb", "cccc"}},
        {"as much indent as lets a word fit", "    abcdefgh ab", 100, {"  abcdefgh", "    ab"}},
        {"a word too wide", "ab abcdefghijklmno", 100, {"ab", "abcdefghij", "klmno"}},
        {"an address after its slashes and dashes",
         "see http://ex.org/licenses/LICENSE-2.0",
         100,
         {"see", "http://", "ex.org/", "licenses/", "LICENSE-", "2.0"}},
        {"a cut word keeps the indent",
         "  ab http://ab.org/cdefg",
         120,
         {"  ab", "  http://", "  ab.org/", "  cdefg"}},
        {"an address at its slash rather than its dash",
         "http://ab.org/LI-CENSE",
         180,
         {"http://ab.org/", "LI-CENSE"}},
        {"whole characters", "あいうえおかきくけこさし", 100, {"あいうえおかきくけこ", "さし"}},
        {"narrower than a character", "abc", 5, {"a", "b", "c"}},
        {"an indent leaving no room", "        aaaa bbbb", 100, {"aaaa bbbb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrapLine(c.line, c.width, tenPerCharacter), c.lines);
    }
}

TEST(WrapParagraphs, JoinsTheLinesOfAParagraphAndWrapsThemAgain) {
    struct Case {
        const char* name;
        Lines lines;
        Lines rows;
    };
    // In the first row "aa bb cc" takes 8 characters and " dd" would make 11, so "dd" moves down
    // to join "ee". In the last, " c" is deeper than "a" but shallower than "  b", the line just
    // before it, and that is enough to start a new paragraph.
    const Case cases[] = {
        {"a paragraph runs to the width", {"aa bb", "cc dd ee"}, {"aa bb cc", "dd ee"}},
        {"a hanging indent stays",
         {"1. aa bb", "   cc dd ee ff"},
         {"1. aa bb", "   cc dd", "   ee ff"}},
        {"a shallower line starts anew", {"   title", " sub"}, {"   title", " sub"}},
        {"empty lines stay", {"aa", "", "bb"}, {"aa", "", "bb"}},
        {"another indent starts anew", {"a", "  b", " c"}, {"a b", " c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrapParagraphs(c.lines, 100, tenPerCharacter), c.rows);
    }
}

}  // namespace

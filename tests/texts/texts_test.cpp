/*
 * Fills patterns from a table and compares the results, covering too few values, too many and
 * none.
 */
#include "texts/texts.h"

#include <gtest/gtest.h>

namespace {

TEST(Texts, FillPutsTheValuesInTheirPlacesInOrder) {
    struct Case {
        std::string_view pattern;
        std::initializer_list<std::string_view> values;
        std::string filled;
    };
    // Values are used from the left and spare ones dropped: the x finds no place, since the
    // inserted braces are not one.
    const Case cases[] = {
        {"Owned: {} (max {})", {"3", "5"}, "Owned: 3 (max 5)"},
        {"所持数： {}個 (最大:{}個)", {"3", "5"}, "所持数： 3個 (最大:5個)"},
        {"{}日{}時間", {"10", "0"}, "10日0時間"},
        {"{} s left", {"7"}, "7 s left"},
        {"no place", {"7"}, "no place"},
        {"{} and {}", {"one"}, "one and {}"},  // a missing value leaves its mark
        {"{}", {"{}", "x"}, "{}"},             // a value is not searched again
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fill(c.pattern, c.values), c.filled) << c.pattern;
    }
}

}  // namespace

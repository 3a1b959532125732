/*
 * Checks that numbers are read from the front of a text: parsing stops at the first character that
 * does not fit, and text without a number gives 0.
 */
#include "core/parse.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Parse, NumbersAreReadFromTheStartOfTheText) {
    struct Case {
        const char* text;
        int whole;
        float decimal;
    };
    const Case cases[] = {
        {"120", 120, 120},
        {"0.12", 0, 0.12f},
        {"20.5", 20, 20.5f},
        {"-3", -3, -3},
        {"+4", 4, 4},
        {"12abc", 12, 12},
        {"abc", 0, 0},
        {"", 0, 0},
        {"99999999999", INT_MAX, 1e11f},
        {"-99999999999", INT_MIN, -1e11f},
        {"1.5e2", 1, 150},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse::leadingInt(c.text), c.whole) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(parse::extract<float>(c.text), c.decimal) << '"' << c.text << '"';
    }
    // This is above INT_MAX (2147483647), so going through leadingInt would clamp it.
    EXPECT_EQ(parse::extract<double>("4400000000"), 4400000000.0);
}

}  // namespace

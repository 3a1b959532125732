/*
 * Checks number reading from the front of a text as a whole number and as a float, stopping at the
 * first character that does not fit.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/text_number.h"

namespace {

TEST(TextNumber, NumbersAreReadFromTheStartOfTheText) {
    struct Case {
        const char* text;
        int whole;
        float decimal;
    };
    // Whole numbers beyond the int range clamp to its ends, and "1.5e2" is 1 as an int but 150 as
    // a float.
    const std::vector<Case> cases{
        {"120", 120, 120}, {"0.12", 0, 0.12f},
        {"-3", -3, -3},    {"+4", 4, 4},
        {"12abc", 12, 12}, {"abc", 0, 0},
        {"", 0, 0},        {"99999999999", INT_MAX, 1e11f},
        {"1.5e2", 1, 150}, {"-99999999999", INT_MIN, -1e11f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_number::leadingInt(c.text), c.whole) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(text_number::leading<float>(c.text), c.decimal) << '"' << c.text << '"';
    }
}

}  // namespace

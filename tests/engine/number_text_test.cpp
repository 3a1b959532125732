/*
 * Pins down two ways of reading numbers from text: leadingNumber takes what it can from the start
 * and falls back to 0, while parseNumber accepts a text only if the whole of it is a number.
 */
#include "engine/base/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

TEST(NumberText, LeadingNumbersAreReadFromTheStartOfTheText) {
    struct Case {
        const char* text;
        int whole;
        float decimal;
    };
    // An int stops at the point or exponent, so "1.5e2" gives 1 where a float gives 150. Values
    // out of range are clamped to the nearest limit, and a float too small to hold becomes 0.
    const Case cases[] = {
        {"120", 120, 120},
        {"0.12", 0, 0.12f},
        {"20.5", 20, 20.5f},
        {"-3", -3, -3},
        {"+4", 4, 4},
        {"  7", 7, 7},
        {"12abc", 12, 12},
        {"abc", 0, 0},
        {"", 0, 0},
        {"+-3", 0, 0},
        {"inf", 0, 0},
        {"nan", 0, 0},
        {"99999999999", INT_MAX, 1e11f},
        {"-99999999999", INT_MIN, -1e11f},
        {"1.5e2", 1, 150},
        {"1e50", 1, std::numeric_limits<float>::max()},
        {"-1e50", -1, std::numeric_limits<float>::lowest()},
        {"1e-50", 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kiln::leadingNumber<int>(c.text), c.whole) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(kiln::leadingNumber<float>(c.text), c.decimal) << '"' << c.text << '"';
    }
    // This value is beyond a 32-bit int, so it shows that a double is not read by way of one.
    EXPECT_EQ(kiln::leadingNumber<double>("4400000000"), 4400000000.0);
}

TEST(NumberText, AWholeTextIsANumberOrNothing) {
    EXPECT_EQ(kiln::parseNumber<double>("2.5"), 2.5);
    EXPECT_EQ(kiln::parseNumber<int>("-12"), -12);
    // Unlike leadingNumber, this refuses spaces and a plus sign; a number out of range gives
    // nothing instead of a clamped value.
    for (const char* text : {"", " 1", "+1", "1 ", "1x", "x", "1.5"}) {
        EXPECT_FALSE(kiln::parseNumber<int>(text)) << '"' << text << '"';
    }
    EXPECT_FALSE(kiln::parseNumber<int>("99999999999"));
}

}  // namespace

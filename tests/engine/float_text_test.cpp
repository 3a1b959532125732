/*
 * Pins down number formatting and parsing: exact texts for chosen values, round trips over random
 * bit patterns, and a table of what the reader accepts. The written helper covers both output
 * styles, fixed and general, and its text is fed back to the reader in the round trips. Floats are
 * checked apart from doubles, because their shortest digits and their range differ.
 */
#include "engine/base/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// Fixed notation can need hundreds of characters, as the largest double has 309 digits before the
// point. The text ends at the returned pointer, with no terminator counted on.
template <class T>
std::string written(T value, bool fixed) {
    char buffer[400];
    auto [end, ec] = fixed ? kiln::writeShortestFixed(buffer, buffer + sizeof buffer, value)
                           : kiln::writeShortest(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer, end);
}

TEST(FloatText, WritesTheFewestDigitsThatReadBack) {
    struct Case {
        double value;
        const char* fixed;
        const char* general;
    };
    // The general form takes the shorter notation: 1e+08 has 5 characters against 9 for 100000000.
    // On a tie, as with 0.001 and 1e-03, plain digits win. Large whole numbers in fixed form show
    // the exact stored value, which is why 1e23 prints as 99999999999999991611392.
    const Case cases[] = {
        {0.12, "0.12", "0.12"},
        {100000000, "100000000", "1e+08"},
        {123456, "123456", "123456"},
        {1.5e-7, "0.00000015", "1.5e-07"},
        {0.001, "0.001", "0.001"},
        {-2.5, "-2.5", "-2.5"},
        {0, "0", "0"},
        {-0.0, "-0", "-0"},
        {1e21, "1000000000000000000000", "1e+21"},
        {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
        {1e23, "99999999999999991611392", "1e+23"},
        {9.527109298174375e13, "95271092981743.75", "95271092981743.75"},
        {std::numeric_limits<double>::infinity(), "inf", "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf", "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan", "nan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(c.value, true), c.fixed) << c.value;
        EXPECT_EQ(written(c.value, false), c.general) << c.value;
    }
    // Needs the float overload: widened to double, 0.1f would need more digits to read back.
    EXPECT_EQ(written(0.1f, false), "0.1");
    EXPECT_EQ(written(16777216.0f, false), "16777216");
    EXPECT_EQ(written(1e20f, true), "100000002004087734272");

    char small[4];
    // Five digits do not fit in four characters, so an error is expected rather than cut text.
    EXPECT_EQ(kiln::writeShortestFixed(small, small + sizeof small, 12345.0).ec,
              std::errc::value_too_large);
}

TEST(FloatText, ReadsWhatItWritesBitForBit) {
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits rather than random numbers spread the values over the whole exponent range,
        // tiny and huge alike.
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // Infinity and NaN are left out: a NaN's payload bits are not in its text, so a bit
        // comparison could fail.
        if (!std::isfinite(value)) {
            continue;
        }
        for (bool fixed : {true, false}) {
            const std::string text = written(value, fixed);
            double back = 0;
            auto [end, ec] = kiln::readFloating(text.data(), text.data() + text.size(), back);
            ASSERT_EQ(ec, std::errc()) << text;
            ASSERT_EQ(end, text.data() + text.size()) << text;
            // Comparing bytes tells -0 from 0, which == would treat as equal.
            ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
        }
        const auto single = static_cast<float>(value);
        if (std::isfinite(single)) {
            const std::string text = written(single, false);
            float back = 0;
            kiln::readFloating(text.data(), text.data() + text.size(), back);
            ASSERT_EQ(back, single) << text;
        }
    }
}

TEST(FloatText, ReadsTheStandardGrammarOnly) {
    struct Case {
        const char* text;
        std::errc error;
        std::size_t used;
        double value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Used counts the characters consumed. An exponent without digits is left unread, so "1e"
    // gives 1 after one character, and "0x10" stops at the x. Out-of-range input still consumes
    // the whole number, while "0e-400" is a true zero and no error.
    const Case cases[] = {
        {"2.5", std::errc(), 3, 2.5},
        {"-3e2x", std::errc(), 4, -300},
        {"1e", std::errc(), 1, 1},
        {"1e+", std::errc(), 1, 1},
        {".5", std::errc(), 2, 0.5},
        {"5.", std::errc(), 2, 5},
        {"INF", std::errc(), 3, inf},
        {"-infinity", std::errc(), 9, -inf},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {".", std::errc::invalid_argument, 0, 0},
        {"-", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"0x10", std::errc(), 1, 0},
        {"1e400", std::errc::result_out_of_range, 5, 0},
        {"1e-400", std::errc::result_out_of_range, 6, 0},
        {"0e-400", std::errc(), 6, 0},
        {"4.9e-324", std::errc(), 8, 4.9e-324},
    };
    for (const Case& c : cases) {
        double value = 0;
        auto [end, ec] = kiln::readFloating(c.text, c.text + std::strlen(c.text), value);
        EXPECT_EQ(ec, c.error) << '"' << c.text << '"';
        EXPECT_EQ(static_cast<std::size_t>(end - c.text), c.used) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
    // NaN is not equal to itself, so it cannot sit in the table above. The bracketed part belongs
    // to the number, making 8 characters.
    double nan = 0;
    const char text[] = "nan(123)";
    EXPECT_EQ(kiln::readFloating(text, text + 8, nan).ptr, text + 8);
    EXPECT_TRUE(std::isnan(nan));
    float single = 0;
    // The largest float is about 3.4e38, so this text overflows a float though it would fit a
    // double.
    const char big[] = "1e39";
    EXPECT_EQ(kiln::readFloating(big, big + 4, single).ec, std::errc::result_out_of_range);
}

}  // namespace

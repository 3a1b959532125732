/*
 * Checks number-to-text formatting with comma grouping, rounded to a whole number or to one
 * decimal. Small tables pin down rounding, signs and group edges, and the largest double checks
 * the length of the text. A seeded random run then compares both functions with two references: a
 * stream whose locale groups by three, and snprintf output set against the same text with its
 * commas removed.
 */
#include "core/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>

namespace {

struct Case {
    double x;
    const char* text;
};

TEST(Format, WholeNumbers) {
    // Ties go to the even neighbour: 0.5 gives 0 and 2.5 gives 2, while 999.5 gives 1000 and so
    // gains a separator. A negative that rounds to zero keeps its sign, and -100 must not get a
    // comma straight after the minus.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {999.5, "1,000"},
        {0.5, "0"},
        {1.5, "2"},
        {2.5, "2"},
        {-1000, "-1,000"},
        {-100, "-100"},
        {-999, "-999"},
        {-999.5, "-1,000"},
        {-0.4, "-0"},
        {100000, "100,000"},
        {1e13, "10,000,000,000,000"},
        {1e21, "1,000,000,000,000,000,000,000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format::formatNumber(c.x), c.text) << c.x;
    }
}

TEST(Format, OneDecimal) {
    const Case cases[] = {
        {0, "0.0"},
        {1234.56, "1,234.6"},
        {999.95, "1,000.0"},  // the double is 999.950000000000045...
        {0.25, "0.2"},        // an exact tie goes to the even digit
        {1000000, "1,000,000.0"},
        {-1234.5, "-1,234.5"},
        {-123.4, "-123.4"},
        {0.05, "0.1"},
        {123456.25, "123,456.2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format::formatNumberDotOne(c.x), c.text) << c.x;
    }
}

TEST(Format, NotFiniteAsTheCLibraryPrintsThem) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double x : {inf, -inf, nan, -nan}) {
        char text[16];
        // The expected text comes from snprintf because the spelling of a signed NaN differs
        // between C libraries.
        std::snprintf(text, sizeof text, "%.0f", x);
        EXPECT_EQ(format::formatNumber(x), text);
        std::snprintf(text, sizeof text, "%.1f", x);
        EXPECT_EQ(format::formatNumberDotOne(x), text);
    }
}

TEST(Format, LargestDouble) {
    std::string text = format::formatNumber(std::numeric_limits<double>::max());
    // The value has 309 digits, which take (309 - 1) / 3 = 102 separators. The one-decimal form
    // below adds a minus sign and two characters for ".0".
    EXPECT_EQ(text.size(), 309u + 102u);
    EXPECT_EQ(text.substr(0, 4), "179,");
    text = format::formatNumberDotOne(-std::numeric_limits<double>::max());
    EXPECT_EQ(text.size(), 1u + 309u + 102u + 2u);
    EXPECT_EQ(text.substr(text.size() - 6), ",368.0");
}

// The standard library's own grouping, for comparison.
struct ThousandsByThree : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

std::string printed(double x, int decimals) {
    char text[400];
    std::snprintf(text, sizeof text, decimals == 0 ? "%.0f" : "%.1f", x);
    return text;
}

std::string withoutSeparators(std::string text) {
    std::erase(text, ',');
    return text;
}

std::string grouped(double x, int decimals) {
    std::ostringstream out;
    // The locale takes ownership of the facet and deletes it, so the bare new does not leak.
    out.imbue(std::locale(std::locale::classic(), new ThousandsByThree));
    out << std::fixed << std::setprecision(decimals) << x;
    return out.str();
}

TEST(Format, AgreesWithPrintfAndStandardGroupingOverManyMagnitudes) {
    // The fixed seed repeats the same values on every run with a given standard library.
    std::mt19937_64 generator(20240601);
    std::uniform_real_distribution<double> mantissa(0.0, 10.0);
    std::uniform_int_distribution<int> exponent(-3, 22);
    for (int n = 0; n < 4000; ++n) {
        double x = mantissa(generator) * std::pow(10.0, exponent(generator));
        if (n % 2 == 1) {
            x = -x;
        }
        if (n % 7 == 0) {
            x = std::round(x * 2) / 2;  // exact halves: the ties
        }
        ASSERT_EQ(format::formatNumber(x), grouped(x, 0)) << std::setprecision(17) << x;
        ASSERT_EQ(format::formatNumberDotOne(x), grouped(x, 1)) << std::setprecision(17) << x;
        ASSERT_EQ(withoutSeparators(format::formatNumber(x)), printed(x, 0));
        ASSERT_EQ(withoutSeparators(format::formatNumberDotOne(x)), printed(x, 1));
    }
}

}  // namespace

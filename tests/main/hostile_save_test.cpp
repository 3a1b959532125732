/*
 * Puts damaged numbers straight into the store before the main scene starts, then checks that the
 * game repairs them and says so on stderr. HostileSave writes one bad value per case, lets the
 * game run for a few seconds and compares both the store and the captured text. CountersAtTheTop
 * starts from full counters instead and taps once. The ProgressTable test needs no scene: it hands
 * text to the parser and checks the kept thresholds and the message.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "game/main/progress_table.h"
#include "tests/main/main_game_fixture.h"

namespace {

using milfos::test::MainGameFixture;

// Both values are variants, and variants holding different types never compare equal. The repaired
// value must therefore have the stored one's type, such as 0.0f for a float key and 0.0 for a
// double key.
struct Hostile {
    const char* name;
    const char* key;
    kiln::Store::StoredValue stored;
    kiln::Store::StoredValue repaired;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const Hostile& h, std::ostream* os) {
    *os << h.name;
}

class HostileSave : public MainGameFixture, public ::testing::WithParamInterface<Hostile> {};

// Each value is put back in range with one line, and the game plays on
// through a progress check without a sanitizer report.
TEST_P(HostileSave, IsPutBackInRangeWithOneLine) {
    const Hostile& h = GetParam();
    store().setInt(save::openningDoneFlg.name, 1);
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The setter is chosen by the type the variant holds, so the value lands in the store
            // as that type. A value of another type would be written nowhere, as there is no final
            // else.
            if constexpr (std::is_same_v<T, int64_t>) {
                store().setInt64(h.key, v);
            } else if constexpr (std::is_same_v<T, float>) {
                store().setFloat(h.key, v);
            } else if constexpr (std::is_same_v<T, double>) {
                store().setDouble(h.key, v);
            }
        },
        h.stored);
    // Capturing begins before start(), so a repair made while the scene is being built is counted
    // too.
    testing::internal::CaptureStderr();
    start();
    harness.stepSeconds(5.5);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store().snapshot()[h.key], h.repaired);
    // Counts the "save: " prefixes, not the line ends, so a second repair of the same value would
    // give 2 and fail.
    std::size_t lines = 0;
    for (std::size_t at = said.find("save: "); at != std::string::npos;
         at = said.find("save: ", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 1U) << said;
    EXPECT_NE(said.find(h.key), std::string::npos) << said;
}

// A negative stage goes to 0 and one past the end goes to 445, the number of thresholds in the
// fixture's table. NaN and infinity become 0. The names end up in the test names, so they may hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Values, HostileSave,
    ::testing::Values(Hostile{"negativeStage", "_progressStage", -5, 0},
                      Hostile{"stageBeyondTheTable", "_progressStage", INT_MAX, 445},
                      Hostile{"stockNaN", "_chinsuko", std::nan(""), 0.0},
                      Hostile{"grossInfinite", "_grossChinsuko", HUGE_VAL, 0.0},
                      Hostile{"rateNaN", "_productRate", std::nanf(""), 0.0f}),
    [](const auto& test) { return std::string(test.param.name); });

class CountersAtTheTop : public MainGameFixture {};

// One more increment on INT_MAX would overflow a signed int. The single tap on the submarine is
// checked against both counters.
TEST_F(CountersAtTheTop, StayThereWhenTapped) {
    store().setInt(save::tapSubmarine.name, INT_MAX);
    store().setInt(save::tapItems[0].name, INT_MAX);
    start();
    ASSERT_TRUE(harness.tap("submarine"));
    harness.step();
    EXPECT_EQ(stored(save::tapSubmarine), INT_MAX);
    EXPECT_EQ(stored(save::tapItems[0]), INT_MAX);
    EXPECT_GT(stored(save::chinsuko), 0) << "the tap still paid";
}

// Blank lines are skipped, but reading ends at the first bad one: "100\n-5\n300\n" keeps only 100,
// although 300 is valid. Lines count from 1, and 1e999 is refused because it does not fit a finite
// double.
TEST(ProgressTable, StopsAtTheFirstLineThatIsNoThresholdAndSaysSo) {
    struct Case {
        const char* text;
        std::vector<double> kept;
        const char* says;  // "" for nothing
    };
    const Case cases[] = {
        {"100\n200\r\n\n300", {100, 200, 300}, ""},
        {"", {}, "holds no thresholds"},
        {"\n\n", {}, "holds no thresholds"},
        {"100\n-5\n300\n", {100}, "line 2 is not a finite number of 0 or more"},
        {"-1\n", {}, "line 1 is not"},
        {"100\ninf\n", {100}, "line 2"},
        {"nan\n", {}, "line 1"},
        {"1e999\n", {}, "line 1"},
        {"100\n12abc\n", {100}, "line 2"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(parseProgressTable(c.text, "table.csv"), c.kept) << c.text;
        const std::string said = testing::internal::GetCapturedStderr();
        if (*c.says) {
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the message begins with the file name.
            EXPECT_EQ(said.rfind(std::string("table.csv: "), 0), 0U) << said;
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        } else {
            EXPECT_EQ(said, "");
        }
    }
}

}  // namespace

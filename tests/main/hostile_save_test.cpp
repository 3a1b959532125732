/*
 * Puts out-of-range values into a save, starts the game on it, and compares what the store and
 * stderr hold afterwards. The parameterised suite pins the exact repaired value for a few keys,
 * while the larger table launches the app shell once per case and checks that play goes on and how
 * many lines name the key. Both depend on one order: the bad value is stored before the scene
 * starts, and stderr is captured from just before the start. The other tests take a negative
 * tutorial step, counters at INT_MAX, and the progress table's parser, which needs no running
 * game.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>
#include <vector>

#include "core/game_events.h"
#include "engine/scene/scroll_view.h"
#include "engine/store/stored_value.h"
#include "game/main/progress_table.h"
#include "game/main/tutorial.h"
#include "game/title/title_scene.h"
#include "shell/app_shell.h"
#include "tests/main/main_game_fixture.h"

namespace {

using milfos::test::MainGameFixture;

struct Hostile {
    const char* name;
    const char* key;
    kiln::Store::StoredValue stored;
    kiln::Store::StoredValue repaired;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failure would show the struct's raw bytes.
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
            // The setter follows the alternative held, so the store receives the value under the
            // type the case names. A value of another type, such as a string, matches no branch
            // and would not be written; the cases below hold none.
            if constexpr (std::is_same_v<T, int64_t>) {
                store().setInt64(h.key, v);
            } else if constexpr (std::is_same_v<T, float>) {
                store().setFloat(h.key, v);
            } else if constexpr (std::is_same_v<T, double>) {
                store().setDouble(h.key, v);
            }
        },
        h.stored);
    // Capturing begins after the writes above, so that only what the launch and the play print is
    // counted.
    testing::internal::CaptureStderr();
    start();
    harness.stepSeconds(5.5);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store().snapshot()[h.key], h.repaired);
    std::size_t lines = 0;
    // Counts the prefix rather than newlines, resuming one character after each hit. Two repairs
    // give 2 and fail the test, even if the second concerns another key.
    for (std::size_t at = said.find("save: "); at != std::string::npos;
         at = said.find("save: ", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 1U) << said;
    EXPECT_NE(said.find(h.key), std::string::npos) << said;
}

// The integer cases go to the nearest end of the range, -5 to 0 and INT_MAX to 445, while NaN and
// infinity go to 0. The name field becomes part of the test's name, so it must stay unique and
// hold only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Values, HostileSave,
    ::testing::Values(Hostile{"negativeStage", "_progressStage", -5, 0},
                      Hostile{"stageBeyondTheTable", "_progressStage", INT_MAX, 445},
                      Hostile{"stockNaN", "_chinsuko", std::nan(""), 0.0},
                      Hostile{"grossInfinite", "_grossChinsuko", HUGE_VAL, 0.0},
                      Hostile{"rateNaN", "_productRate", std::nanf(""), 0.0f}),
    [](const auto& test) { return std::string(test.param.name); });

// Each key the game reads, at its extremes, launched as the app launches (the
// return of a ten-hour absence included): one line names the key when its
// value is put back (none when the value is one the game can play with), and
// the game plays on with a stock that is a number of 0 or more, taps that
// add and invaders that destroy, without a sanitizer report.
TEST(HostileValues, EachKeyAtItsExtremesGivesAPlayableGameAndOneLine) {
    using Stored = kiln::Store::StoredValue;
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    struct Case {
        const char* key;
        Stored stored;
        int lines;  // naming the key
    };
    std::vector<Case> cases;
    for (const char* amount : {"_chinsuko", "_grossChinsuko", "_maxPossessionChinsuko",
                               "_tapChinsuko", "_breakChinsuko"}) {
        for (double v : {nan, inf, -inf, -1e308, -1.0}) {
            cases.push_back({amount, v, 1});
        }
        // Huge but finite, so it is kept without a line, unlike the infinity above.
        cases.push_back({amount, 1e308, 0});
        cases.push_back({amount, std::string("lots"), 1});
    }
    // 1e300 is stored as a double and lies beyond the largest float, about 3.4e38, so it cannot be
    // read as a rate as it stands.
    for (Stored v : {Stored{std::nanf("")}, Stored{-HUGE_VALF}, Stored{float(INT_MIN)},
                     Stored{1e300}, Stored{std::string("fast")}}) {
        cases.push_back({"_productRate", v, 1});
    }
    for (const char* count :
         {"_shooter", "_shooterLimit", "_tapSubmarine", "_tapItem1", "_visitUkon", "_beatOffUkon",
          "CollectionNewCount", "_tutorialSubMarinTapCount"}) {
        cases.push_back({count, int64_t{INT_MIN}, 1});
        cases.push_back({count, int64_t{-1}, 1});
        cases.push_back({count, int64_t{INT_MAX}, 0});  // stays there
        // INT_MAX above is still a count, but this one does not fit an int and has to be put back.
        cases.push_back({count, int64_t{INT64_MAX}, 1});
        cases.push_back({count, 1e300, 1});
    }
    // Stricter than the counts above: here 0 and INT_MAX each cost a line too, so the accepted
    // range lies strictly between them.
    for (Stored v :
         {Stored{int64_t{INT_MIN}}, Stored{int64_t{0}}, Stored{int64_t{INT_MAX}}, Stored{nan}}) {
        cases.push_back({"_shotShell", v, 1});
    }
    for (const char* step : {"_progressStage", "_scenario_complete_flag", "_gameRound",
                             "_timeSpeed", "tutorialConditions"}) {
        cases.push_back({step, int64_t{INT_MIN}, 1});
        cases.push_back({step, int64_t{-1}, 1});
    }
    // These four steps are bounded above as well; tutorialConditions is tried only from below.
    for (const char* step :
         {"_progressStage", "_scenario_complete_flag", "_gameRound", "_timeSpeed"}) {
        cases.push_back({step, int64_t{INT_MAX}, 1});
    }
    // The current time minus INT64_MIN does not fit in 64 bits, so this value must be put back
    // before an absence is worked out from it.
    cases.push_back({"EnterBgTimeAt", int64_t{INT64_MIN}, 1});
    cases.push_back({"EnterBgTimeAt", int64_t{INT64_MAX}, 0});  // a clock set back: no absence
    // This share is stored as text. Both negatives and numbers over 1 cost a line, 1.5 as much as
    // 1e308.
    for (const char* share : {"-1", "-2147483648", "1.5", "1e308"}) {
        cases.push_back({"ukonRewriteParam1", std::string(share), 1});
    }
    cases.push_back({"ukonRewriteParam1", std::string("nan"), 0});  // read as 0: no damage
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + kiln::storedAsString(c.stored));
        milfos::test::Harness harness;
        kiln::Store& store = harness.store();
        store.setInt(save::openningDoneFlg.name, 1);
        store.setInt(save::factoryCount(0).name, 10);
        store.setDouble(save::chinsuko.name, 5000);
        store.setFloat(save::productRate.name, 10);
        // 36000 s before the harness's own clock, not the machine's, so the absence has the same
        // length on each run.
        store.setInt64(save::enterBgTimeAt.name, harness.clock().nowSeconds() - int64_t{10 * 3600});
        // Written after the sound values above, because some cases aim at the same keys (stock,
        // rate, time of leaving) and the hostile value has to be the one that stays.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int64_t>) {
                    store.setInt64(c.key, v);
                } else if constexpr (std::is_same_v<T, float>) {
                    store.setFloat(c.key, v);
                } else if constexpr (std::is_same_v<T, double>) {
                    store.setDouble(c.key, v);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    store.setString(c.key, v);
                }
            },
            c.stored);

        // Held until after the invasion, so a repair repeated later in play would raise the count
        // and fail the case.
        testing::internal::CaptureStderr();
        AppShell shell;
        shell.applicationDidFinishLaunching([] { return MainGame::createScene(); });
        harness.step(10);
        auto* game = harness.scene()->getChildByTag<MainGame>(MainGame::kTag);
        ASSERT_NE(game, nullptr);
        // Read here instead of assuming 5000, since the repair and the return from the absence can
        // both change the stock before the tap.
        const double beforeTap = save::read(save::chinsuko);
        ASSERT_TRUE(harness.tap("submarine"));
        harness.step();
        // This also holds for a stock of 1e308, where adding 1 is lost in rounding and both sides
        // come out equal.
        EXPECT_GE(save::read(save::chinsuko), beforeTap + 1) << "a tap adds";
        // Two offline invasions bring the first one on; it strikes every 5 s.
        game_event::send(game_event::fromAppShellFormationUkon);
        game_event::send(game_event::fromAppShellFormationUkon);
        // Strikes 5 s apart leave room for two in 12 s, so the amounts checked below have been
        // through damage worked out with the hostile value.
        harness.stepSeconds(12);
        const std::string said = testing::internal::GetCapturedStderr();

        // Without an ukon on the stage the checks on the stock would pass though nothing had
        // struck.
        EXPECT_NE(game->getStage()->getChildByTag(MainGame::kUkonTag), nullptr);
        for (const SaveKey<double>* amount :
             {&save::chinsuko, &save::grossChinsuko, &save::maxPossessionChinsuko}) {
            const double value = save::read(*amount);
            EXPECT_TRUE(std::isfinite(value) && value >= 0) << amount->name << " " << value;
        }
        // Must be above 0, not merely finite: the suite above sees a NaN rate put back to 0
        // without factories, but here ten are standing.
        const double rate = save::read(save::productRate);
        EXPECT_TRUE(std::isfinite(rate) && rate > 0) << rate;
        EXPECT_LE(save::read(save::chinsuko), 1e308);
        int naming = 0;
        std::istringstream lines(said);
        for (std::string line; std::getline(lines, line);) {
            // The quotes keep one key from matching inside another: '_shooter' is not found in a
            // line about '_shooterLimit'. Each line adds 0 or 1, however often it names the key.
            naming += line.find(std::string("'") + c.key + "'") != std::string::npos;
        }
        EXPECT_EQ(naming, c.lines) << said;
    }
}

// A tutorial step below 0 once sent the player into a tutorial that could
// not go on: the game starts past the tutorial instead, and plays.
TEST(HostileValues, ATutorialStepBelowZeroStartsThePlayerPastTheTutorial) {
    // -1 is just outside the range and INT_MIN the furthest from it; both must lead to the same
    // place.
    for (int step : {-1, INT_MIN}) {
        SCOPED_TRACE(step);
        milfos::test::Harness harness;
        save::write(save::openningDoneFlg, 1);
        save::write(save::openingEndFlag, true);
        save::write(save::tutorialSubMarinTapCount, 15);
        save::write(save::tutorialConditions, step);
        testing::internal::CaptureStderr();
        AppShell shell;
        shell.applicationDidFinishLaunching(TitleScene::createScene);
        // Slightly past the splash, so that the tap reaches a title that already takes it.
        harness.stepSeconds(TitleScene::kSplashSeconds + 0.05);
        harness.tapAt({360, 640});
        harness.stepSeconds(TitleScene::kFadeSeconds + 0.5);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("'tutorialConditions'"), std::string::npos) << said;
        auto* game = harness.scene()->getChildByTag<MainGame>(MainGame::kTag);
        ASSERT_NE(game, nullptr);
        // A Tutorial is itself a MainGame, so finding the tagged node does not tell the two apart;
        // the cast does.
        EXPECT_EQ(dynamic_cast<Tutorial*>(game), nullptr);
        const double before = save::read(save::chinsuko);
        ASSERT_TRUE(harness.tap("submarine"));
        harness.step();
        EXPECT_GT(save::read(save::chinsuko), before) << "a tap adds";
    }
}

class CountersAtTheTop : public MainGameFixture {};

// One more count on INT_MAX would overflow a signed int, which is undefined behaviour, so the
// counters must hold still while the stock goes on growing.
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

TEST_F(CountersAtTheTop, SayOnceThatTheyCountNoFurther) {
    // One below the top: the first tap reaches INT_MAX, and the second and third try to pass it.
    store().setInt(save::tapSubmarine.name, INT_MAX - 1);
    start();
    testing::internal::CaptureStderr();
    for (int tap = 0; tap < 3; ++tap) {
        ASSERT_TRUE(harness.tap("submarine"));
        harness.step();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(stored(save::tapSubmarine), INT_MAX);
    // Counts all the lines printed by the three taps, so the message must come once and nothing
    // else may be printed beside it.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("'_tapSubmarine' has reached the largest count"), std::string::npos)
        << said;
}

// A bad line ends the table instead of being skipped: of 100, -5, 300 only 100 is kept, so no
// threshold moves up into the place of a lost one.
TEST(ProgressTable, StopsAtTheFirstLineThatIsNoThresholdAndSaysSo) {
    struct Case {
        const char* text;
        std::vector<double> kept;
        const char* says;  // "" for nothing
    };
    // The first case shows what is tolerated: a carriage return, a blank line and a last line
    // without a newline still give three thresholds. Line numbers in the messages count from 1.
    // 1e999 is too large for a double and is refused like inf, and 12abc is refused whole rather
    // than read as 12.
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
            // A search from the end limited to position 0 succeeds only if the text begins with
            // the file's name.
            EXPECT_EQ(said.rfind(std::string("table.csv: "), 0), 0U) << said;
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        } else {
            EXPECT_EQ(said, "");
        }
    }
}

}  // namespace

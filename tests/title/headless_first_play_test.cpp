// The first play and the second round through the milfos program, as a player
// would play them.
#ifdef MILFOS_BINARY

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/harness/harness.h"
#include "tests/harness/shell.h"

namespace {

using milfos::test::shell;

std::string value(const std::string& db, const std::string& key) {
    auto [code, text] =
        shell("sqlite3 " + db + " \"SELECT value FROM store WHERE key = '" + key + "'\"");
    EXPECT_EQ(code, 0) << text;
    return text;
}

// Taps at fixed times, with the places they hit: the title, the opening's
// next button once it is dragged to its end, the talk's panel, the
// submarine, the first factory's button and the popup's buy, the ukon at the
// head of the line, then the talk icon.
TEST(HeadlessTitle, AFreshInstallReachesTheMainGameThroughTheTutorial) {
    milfos::test::TempDir dir;
    const auto script = dir.path() / "first-play.txt";
    {
        std::ofstream out(script);
        out << "at 3.2 tap 360 640\n"
               "at 5 drag 360 200 360 1000 0.5\n"
               "at 7 tap 630 180\n";
        for (int i = 0; i < 12; ++i) {
            out << "at " << 8 + i * 0.5 << " tap 100 60\n";
        }
        for (int i = 0; i < 15; ++i) {
            out << "at " << 15 + i * 0.3 << " tap 600 820\n";
        }
        out << "at 20.5 tap 640 480\n"
               "at 21.5 tap 360 330\n"
               "at 26 tap 95 880\n"
               "at 29 tap 670 1010\n";
        for (int i = 0; i < 12; ++i) {
            out << "at " << 30 + i * 0.5 << " tap 100 60\n";
        }
        out << "at 38 quit\n";
    }
    const auto [status, output] =
        shell(std::string(MILFOS_BINARY) + " --headless --seed 1 --save-dir " +
              dir.path().string() + " --script " + script.string());
    ASSERT_EQ(status, 0) << output;
    const std::string db = (dir.path() / "save.db").string();
    EXPECT_EQ(value(db, "openningDoneFlg"), "1\n");
    EXPECT_EQ(value(db, "_tutorialSubMarinTapCount"), "15\n");
    EXPECT_EQ(value(db, "70000"), "1\n") << "the first factory";
    EXPECT_EQ(value(db, "tutorialConditions"), "5\n");
    EXPECT_EQ(value(db, "_scenario_complete_flag"), "2\n");
}

TEST(HeadlessTitle, TwoYesPressesAfterTheFirstEndingLeaveSevenKeys) {
    milfos::test::TempDir dir;
    const std::string db = (dir.path() / "save.db").string();
    auto [made, madeText] =
        shell("sqlite3 " + db +
              " \"CREATE TABLE store (key TEXT PRIMARY KEY, type TEXT NOT NULL, value); "
              "INSERT INTO store VALUES ('_ending', 'bool', 1), ('openningDoneFlg', 'int', 1), "
              "('tutorialConditions', 'int', 6), ('_chinsuko', 'double', 5e12), "
              "('_seOn', 'bool', 0), ('70003', 'int', 40);\"");
    ASSERT_EQ(made, 0) << madeText;
    // The next-round button at (360, 290); in the dialog centred on the
    // screen, Yes at (215, 500). The run ends during the fade, before the
    // main scene of round two writes its first values.
    const auto script = dir.path() / "round.txt";
    std::ofstream(script) << "at 3.5 tap 360 290\n"
                             "at 4 tap 215 500\n"
                             "at 4.5 tap 215 500\n"
                             "at 4.7 quit\n";
    const auto [status, output] = shell(std::string(MILFOS_BINARY) + " --headless --save-dir " +
                                        dir.path().string() + " --script " + script.string());
    ASSERT_EQ(status, 0) << output;

    // The quit itself records when the game was left, as every quit does.
    auto [code, rows] = shell("sqlite3 " + db +
                              " \"SELECT key, value FROM store WHERE key != 'EnterBgTimeAt' "
                              "ORDER BY key\"");
    ASSERT_EQ(code, 0) << rows;
    EXPECT_EQ(rows,
              "_bgmOn|1\n_gameRound|2\n_seOn|0\n_timeSpeed|10\n_tutorialSubMarinTapCount|15\n"
              "localNotificationFlg|1\ntutorialConditions|6\n");
}

}  // namespace

#endif

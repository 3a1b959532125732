// The second round started through the milfos program, as a player would.
#ifdef MILFOS_BINARY

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/harness/harness.h"
#include "tests/harness/shell.h"

namespace {

using milfos::test::shell;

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

    auto [code, rows] = shell("sqlite3 " + db + " \"SELECT key, value FROM store ORDER BY key\"");
    ASSERT_EQ(code, 0) << rows;
    EXPECT_EQ(rows,
              "_bgmOn|1\n_gameRound|2\n_seOn|0\n_timeSpeed|10\n_tutorialSubMarinTapCount|15\n"
              "localNotificationFlg|1\ntutorialConditions|6\n");
}

}  // namespace

#endif

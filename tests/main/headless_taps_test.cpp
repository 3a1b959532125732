// Plays the main scene through the milfos program, as a script would.
#ifdef MILFOS_BINARY

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/media/image.h"
#include "tests/harness/harness.h"
#include "tests/harness/shell.h"

namespace {

using milfos::test::shell;

// A save of a player past the opening and the tutorial, with these further
// rows ("('key', 'type', value)"). Such a player's tap on the title, once its
// 3 s splash has gone, leads to the main scene after a 1 s fade: kLeaveTitle
// at the head of each script, and the game is in the main scene from kPlay.
constexpr char kLeaveTitle[] = "at 3.2 tap 360 640\n";
constexpr double kPlay = 5;

void writeSave(const std::filesystem::path& dir, const std::string& rows = "") {
    const auto [code, text] =
        shell("sqlite3 " + (dir / "save.db").string() +
              " \"CREATE TABLE store (key TEXT PRIMARY KEY, type TEXT NOT NULL, value); "
              "INSERT INTO store VALUES ('openningDoneFlg', 'int', 1), "
              "('tutorialConditions', 'int', 6)" +
              rows + ";\"");
    ASSERT_EQ(code, 0) << text;
}

std::string storedValue(const std::filesystem::path& dir, const std::string& key) {
    auto [code, text] = shell("sqlite3 " + (dir / "save.db").string() +
                              " \"SELECT value FROM store WHERE key = '" + key + "'\"");
    EXPECT_EQ(code, 0) << text;
    return text;
}

TEST(HeadlessMainGame, ThirtyTapsOnTheSubmarineAreSaved) {
    milfos::test::TempDir dir;
    writeSave(dir.path());
    const auto script = dir.path() / "taps.txt";
    {
        std::ofstream out(script);
        out << kLeaveTitle;
        // The submarine sits at (600, 2535) on the stage, 820 on screen with the stage at its top.
        for (int i = 0; i < 30; ++i) {
            out << "at " << kPlay + i * 0.25 << " tap 600 820\n";
        }
        out << "at " << kPlay + 9 << " quit\n";
    }
    const auto [status, output] =
        shell(std::string(MILFOS_BINARY) + " --headless --save-dir " + dir.path().string() +
              " --script " + script.string() + " --seconds 30");
    ASSERT_EQ(status, 0) << output;

    EXPECT_EQ(storedValue(dir.path(), "_tapSubmarine"), "30\n");
    EXPECT_EQ(std::stod(storedValue(dir.path(), "_chinsuko")), 30);
}

TEST(HeadlessMainGame, TheFirstTalkIsReadFromItsIconToItsEnd) {
    milfos::test::TempDir dir;
    writeSave(dir.path(),
              ", ('_grossChinsuko', 'double', 1.0), ('_scenario_complete_flag', 'int', 0)");
    const auto script = dir.path() / "talk.txt";
    {
        std::ofstream out(script);
        out << kLeaveTitle;
        // The talk icon, under the top right corner; then the panel, clear of the arrows.
        out << "at " << kPlay << " tap 670 1010\n";
        for (int i = 0; i < 30; ++i) {
            out << "at " << kPlay + 1 + i * 0.5 << " tap 100 60\n";
        }
        out << "at " << kPlay + 17 << " quit\n";
    }
    const auto [status, output] = shell(std::string(MILFOS_BINARY) + " --headless --save-dir " +
                                        dir.path().string() + " --script " + script.string());
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(storedValue(dir.path(), "_scenario_complete_flag"), "1\n");
}

// The share of pixels that differ between two pictures, within rows
// [top, bottom) and columns [left, right) counted from the top left.
double changed(const kiln::Image& a, const kiln::Image& b, int left, int top, int right,
               int bottom) {
    int differing = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            auto at = static_cast<std::size_t>((y * a.width + x) * 4);
            for (int c = 0; c < 3; ++c) {
                if (std::abs(a.rgba[at + c] - b.rgba[at + c]) > 24) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return differing / static_cast<double>((right - left) * (bottom - top));
}

// Runs the game headless on a script whose screenshots are "at T shot N",
// its times counted from kPlay, and returns the pictures by N.
std::vector<std::shared_ptr<kiln::Image>> headlessShots(const std::string& lines, int shots) {
    milfos::test::TempDir dir;
    writeSave(dir.path());
    std::istringstream in(lines);
    std::string script = kLeaveTitle;
    for (std::string at, rest; in >> at;) {
        double time = 0;
        in >> time;
        std::getline(in, rest);
        script += at + " " + std::to_string(kPlay + time) + rest + "\n";
    }
    for (int n = 0; n < shots; ++n) {
        const std::string name = "shot " + std::to_string(n);
        const std::string path = (dir.path() / (std::to_string(n) + ".png")).string();
        script.replace(script.find(name), name.size(), "screenshot " + path);
    }
    std::ofstream(dir.path() / "script.txt") << script;
    const auto [status, output] =
        shell(std::string(MILFOS_BINARY) + " --headless --seed 1 " + "--save-dir " +
              dir.path().string() + " --script " + (dir.path() / "script.txt").string());
    EXPECT_EQ(status, 0) << output;
    std::vector<std::shared_ptr<kiln::Image>> pictures;
    for (int n = 0; n < shots; ++n) {
        auto picture = kiln::decodeImageFile((dir.path() / (std::to_string(n) + ".png")).string());
        EXPECT_TRUE(picture && picture->width == 720) << n << "\n" << output;
        pictures.push_back(picture ? picture : std::make_shared<kiln::Image>());
    }
    return pictures;
}

TEST(HeadlessMainGame, TheWheelOverTheStageMovesThePictureBelowTheHud) {
    auto shots = headlessShots(
        "at 1 shot 0\n"
        "at 1.1 wheel 360 640 -5\n"
        "at 2 shot 1\n"
        "at 2.1 quit\n",
        2);
    ASSERT_FALSE(HasFailure());
    EXPECT_GT(changed(*shots[0], *shots[1], 0, 200, 720, 1000), 0.3)
        << "the stage between the HUD bars moved";
    EXPECT_LT(changed(*shots[0], *shots[1], 20, 1070, 160, 1150), 0.01) << "the Home button stayed";
}

TEST(HeadlessMainGame, EscapeClosesTheOpenShop) {
    // The Shop button sits at (180, 120), 170 points square, from its lower left.
    auto shots = headlessShots(
        "at 1 shot 0\n"
        "at 1.1 tap 265 205\n"
        "at 2 shot 1\n"
        "at 2.1 key escape\n"
        "at 3 shot 2\n"
        "at 3.1 quit\n",
        3);
    ASSERT_FALSE(HasFailure());
    EXPECT_GT(changed(*shots[0], *shots[1], 0, 200, 720, 1000), 0.3) << "the shop opened";
    EXPECT_LT(changed(*shots[0], *shots[2], 0, 200, 720, 1000), 0.15) << "the stage again";
}

}  // namespace

#endif

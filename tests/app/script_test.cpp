/*
 * Checks the two halves of scripted input: parseScript turns text into timed commands or one
 * error, and ScriptPlayer plays those commands frame by frame. Before each frame the tests call
 * beforeFrame with the frame number and a Recorder, which writes down every call it gets.
 * Comparing that log with a fixed list checks the order of calls within a frame as well as the
 * frame itself. loadScript, the way in from a file, is tested only for the paths it refuses.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/script.h"
#include "app/script_player.h"
#include "tests/harness/harness.h"

namespace {

using milfos::app::parseScript;
using Kind = milfos::app::ScriptCommand::Kind;

TEST(Script, ReadsEveryCommandWithCommentsAndBlankLines) {
    // Eleven lines give nine commands, as the comment line and the empty line give none. A
    // trailing comment, a leading tab and a CR LF ending must not disturb the command on their
    // line.
    auto script = parseScript(
        "# a whole run\n"
        "\n"
        "at 0 tap 360 700   # the sweet\n"
        "at 0.5 drag 10 20 30 40 0.25\n"
        "at 0.5 background\n"
        "\tat 2 foreground\r\n"
        "at 2 clock +3600\n"
        "at 3 screenshot shots/a.png\n"
        "at 4 quit\n"
        "at 4 wheel 360 640 -2.5\n"
        "at 4 key escape\n",
        "run.txt");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.commands.size(), 9U);
    const auto& c = script.commands;
    EXPECT_EQ(c[0].kind, Kind::Tap);
    EXPECT_EQ(c[0].from, kiln::Vec2(360, 700));
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, Kind::Drag);
    EXPECT_EQ(c[1].to, kiln::Vec2(30, 40));
    EXPECT_DOUBLE_EQ(c[1].seconds, 0.25);
    EXPECT_EQ(c[2].kind, Kind::Background);
    EXPECT_EQ(c[3].kind, Kind::Foreground);
    EXPECT_EQ(c[4].kind, Kind::Clock);
    // The same field holds the length of a drag and the jump of a clock command; the "+" is not
    // part of the number.
    EXPECT_DOUBLE_EQ(c[4].seconds, 3600);
    EXPECT_EQ(c[5].path, "shots/a.png");
    EXPECT_EQ(c[6].kind, Kind::Quit);
    EXPECT_DOUBLE_EQ(c[6].time, 4);
    // Commands written after quit are still parsed and kept.
    EXPECT_EQ(c[7].kind, Kind::Wheel);
    EXPECT_EQ(c[7].from, kiln::Vec2(360, 640));
    EXPECT_FLOAT_EQ(c[7].notches, -2.5f);
    EXPECT_EQ(c[8].kind, Kind::Key);
    // The script's name "escape" stands for the key the engine calls Back.
    EXPECT_EQ(c[8].key, kiln::Key::Back);
}

TEST(Script, BadLinesNameTheFileAndLine) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Some rows are numbers a lenient reader would accept: "nan" as a coordinate, 1e30 as a time,
    // 1e9 notches where 1000 is the limit. Key names are case-sensitive, so "Escape" is unknown.
    const Case cases[] = {
        {"tap 1 2", "expected \"at T command"},
        {"at", "expected \"at T command"},
        {"at soon tap 1 2", "the time \"soon\""},
        {"at -1 tap 1 2", "the time \"-1\""},
        {"at 1 tap 1", "at T tap X Y"},
        {"at 1 tap 1 y", "tap wants two numbers"},
        {"at 1 tap 1 2 3", "at T tap X Y"},
        {"at 1 drag 1 2 3 4", "at T drag X1 Y1 X2 Y2 SECONDS"},
        {"at 1 drag 1 2 3 4 -1", "SECONDS of 0 or more"},
        {"at 1 clock 60", "clock wants +SECONDS"},
        {"at 1 clock +ever", "clock wants +SECONDS"},
        {"at 1 screenshot", "at T screenshot PATH"},
        {"at 1 quit now", "quit takes nothing"},
        {"at 1 jump", "unknown command \"jump\""},
        {"at 1 tap nan 2", "tap wants two numbers"},
        {"at 1e30 quit", "the time \"1e30\""},
        {"at 1 wheel 1 2", "at T wheel X Y NOTCHES"},
        {"at 1 wheel 1 2 down", "wheel wants two numbers X Y and NOTCHES"},
        {"at 1 wheel 1 2 1e9", "NOTCHES from -1000 to 1000"},
        {"at 1 key", "at T key NAME"},
        {"at 1 key escape now", "at T key NAME"},
        {"at 1 key Escape", "unknown key \"Escape\" (known: escape)"},
    };
    for (const Case& c : cases) {
        auto script = parseScript(std::string("at 0 tap 1 1\n# fine\n") + c.line + "\n", "s.txt");
        EXPECT_TRUE(script.commands.empty()) << c.line;
        EXPECT_EQ(script.error.rfind("s.txt:3: ", 0), 0U) << c.line << " -> " << script.error;
        EXPECT_NE(script.error.find(c.says), std::string::npos) << c.line << " -> " << script.error;
    }
}

TEST(Script, TimesMayRepeatButNotGoBack) {
    EXPECT_EQ(parseScript("at 1 quit\nat 1 quit\n", "s").error, "");
    // Equal times are fine, but 1.5 after 2 is refused at the later line, with both times in the
    // message.
    EXPECT_EQ(parseScript("at 2 tap 1 1\nat 1.5 quit\n", "s").error,
              "s:2: the time goes backwards (1.5 after 2)");
}

TEST(Script, OnlyARegularFileOfASaneSizeIsRead) {
    milfos::test::TempDir dir;
    const auto large = dir.path() / "large.txt";
    // 9 << 20 is 9437184 bytes. The text is one long comment, so its size is the only reason to
    // refuse it.
    std::ofstream(large) << std::string(9 << 20, '#');
    // A missing file, a directory, an endless device and the oversized file all get the same
    // opening words, led by the path.
    for (const std::string& path : {std::string("/nonexistent/run.txt"), dir.path().string(),
                                    std::string("/dev/zero"), large.string()}) {
        auto script = milfos::app::loadScript(path);
        EXPECT_EQ(script.error.rfind(path + ": cannot read the script", 0), 0U) << script.error;
        EXPECT_TRUE(script.commands.empty());
    }
}

// Records what the player asks for, with the frame it was asked in.
struct Recorder : milfos::app::ScriptTarget {
    // The test loop sets this, since the calls themselves don't say which frame they belong to.
    uint64_t frame = 0;
    std::vector<std::string> calls;
    void log(const std::string& s) { calls.push_back(std::to_string(frame) + " " + s); }
    void touch(kiln::TouchPhase phase, kiln::Vec2 p) override {
        // Indexed by the enum's number, so the names must stay in the order of kiln::TouchPhase.
        static const char* kNames[] = {"began", "moved", "ended", "cancelled"};
        // Fractions are dropped, which keeps the log lines exact text.
        log(std::string(kNames[static_cast<int>(phase)]) + " " + std::to_string(int(p.x)) + "," +
            std::to_string(int(p.y)));
    }
    void wheel(kiln::Vec2 p, float notches) override {
        log("wheel " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + " " +
            std::to_string(int(notches)));
    }
    // Logs the same words whatever key it is given.
    void key(kiln::Key) override { log("key back"); }
    void enterBackground() override { log("background"); }
    void enterForeground() override { log("foreground"); }
    void advanceClock(double s) override { log("clock " + std::to_string(int(s))); }
    void screenshot(const std::string& path) override { log("screenshot " + path); }
    void quit() override { log("quit"); }
};

TEST(ScriptPlayer, ALongDragIsSteppedAsItGoesAndLaterCommandsKeepTheirTurn) {
    auto script = parseScript(
        "at 0 drag 0 0 1000 0 1000000\n"
        "at 0 tap 5 5\n"
        "at 0.02 quit\n",
        "s");
    ASSERT_EQ(script.error, "");
    milfos::app::ScriptPlayer player(script.commands);
    Recorder r;
    for (r.frame = 0; r.frame < 2; ++r.frame) {
        player.beforeFrame(r.frame, r);
    }
    // By frame 1 the drag has moved 1000 / 60000000 of a pixel, logged as 0,0. Touches already
    // down move or end before that frame's new commands run, so quit comes last. 0.02 seconds is
    // 1.2 frames and lands on frame 1.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"0 began 0,0", "0 began 5,5", "1 moved 0,0",
                                                 "1 ended 5,5", "1 quit"}));
    // Quit has been passed on, but the drag's finger is still down, so the player has work left.
    EXPECT_FALSE(player.done());
}

TEST(ScriptPlayer, ExpandsTapsAndDragsIntoFrames) {
    auto script = parseScript(
        "at 0 tap 10 20\n"
        "at 0.5 drag 0 0 30 60 0.05\n"
        "at 0.5 background\n"
        "at 1 clock +60\n"
        "at 1 screenshot a.png\n"
        "at 1 wheel 5 6 -3\n"
        "at 1 key escape\n"
        "at 1.01 quit\n",
        "s");
    ASSERT_EQ(script.error, "");
    milfos::app::ScriptPlayer player(script.commands);
    Recorder r;
    // The limit of 100 ends the loop even if the player never reports done; the last command is
    // due at frame 61.
    for (r.frame = 0; r.frame < 100 && !player.done(); ++r.frame) {
        player.beforeFrame(r.frame, r);
    }
    // A tap goes down in one frame and up in the next. The 0.05 second drag takes 3 frames of
    // 10,20 each and ends in the frame of its last move. Times go to the nearest frame: 1.01
    // seconds is 60.6 frames, so quit comes at 61.
    EXPECT_EQ(r.calls, (std::vector<std::string>{
                           "0 began 10,20", "1 ended 10,20", "30 began 0,0", "30 background",
                           "31 moved 10,20", "32 moved 20,40", "33 moved 30,60", "33 ended 30,60",
                           "60 clock 60", "60 screenshot a.png", "60 wheel 5,6 -3", "60 key back",
                           "61 quit"}));
}

}  // namespace

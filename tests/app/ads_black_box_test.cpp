// The ads from outside: the built program, a script and its host log.
#ifdef MILFOS_BINARY

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/harness/harness.h"

namespace {

namespace fs = std::filesystem;

// Exit status and standard output of a shell command.
std::pair<int, std::string> shell(const std::string& command) {
    // The pointer closes the pipe if reading throws. On the normal path release() hands it over,
    // so that pclose runs once and its exit status can be read.
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    std::array<char, 512> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) {
        output += buffer.data();
    }
    const int raw = pipe ? pclose(pipe.release()) : -1;
    // A command ended by a signal, or a pipe that never opened, gives -1, which no normal exit
    // status can equal.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, output};
}

// A save past the opening and the tutorial, with three units of the first factory.
void writeSave(const fs::path& dir) {
    fs::create_directories(dir);
    // The table is made by the sqlite3 command-line tool, before the game has ever opened the
    // save.
    const auto [code, text] = shell(
        "sqlite3 " + (dir / "save.db").string() +
        " \"CREATE TABLE store (key TEXT PRIMARY KEY, type TEXT NOT NULL, value); "
        "INSERT INTO store VALUES ('openningDoneFlg', 'int', 1), ('tutorialConditions', 'int', 6), "
        "('70000', 'int', 3);\"");
    // ASSERT_EQ needs a function returning void and leaves only this one: the calling test goes on
    // after a failure here.
    ASSERT_EQ(code, 0) << text;
}

// A key with no row prints nothing and reads as 0. std::stod stops at the line break that sqlite3
// prints after the value.
double stored(const fs::path& dir, const std::string& key) {
    const auto [code, text] = shell("sqlite3 " + (dir / "save.db").string() +
                                    " \"SELECT value FROM store WHERE key = '" + key + "'\"");
    EXPECT_EQ(code, 0) << text;
    return text.empty() ? 0 : std::stod(text);
}

// The stock with what invaders destroyed added back, less what production made:
// what is left is what came from elsewhere.
double fromElsewhere(const fs::path& dir) {
    // With 100 made, 30 destroyed and 20 given, the stock is 90, and 90 + 30 - 100 leaves the 20.
    return stored(dir, "_chinsuko") + stored(dir, "_breakChinsuko") - stored(dir, "_grossChinsuko");
}

// What one run left behind: its exit status, or -1 when it did not exit normally, and its two
// output streams kept apart.
struct Played {
    int status;
    std::string output;
    std::string errors;
};

// What stderr held besides the launch's log of the screen's sizes.
std::string errorLines(const std::string& errors) {
    std::stringstream in(errors);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.find(" width = ") == std::string::npos && !line.starts_with("tmp_offset_rate")) {
            kept += line + "\n";
        }
    }
    return kept;
}

// Plays on the save in dir and changes it, so a second run there would go on from the first. The
// script and the error text lie beside the save, and dir must already exist.
Played play(const fs::path& dir, const std::string& script, const std::string& options) {
    const fs::path file = dir / "script.txt";
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before the program starts.
    std::ofstream(file) << script;
    const fs::path errors = dir / "errors.txt";
    const auto [status, output] =
        shell(std::string(MILFOS_BINARY) + " --headless --save-dir " + dir.string() + " --script " +
              file.string() + " " + options + " 2>" + errors.string());
    std::stringstream text;
    text << std::ifstream(errors).rdbuf();
    return {status, output, text.str()};
}

// One JSON object a line. A missing file gives an empty list, while a malformed line throws and
// fails the test.
std::vector<nlohmann::json> hostLog(const fs::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// A tap on the title once its splash has gone: the main scene follows.
constexpr char kLeaveTitle[] = "at 3.2 tap 360 640\n";

// The stream keeps six significant digits, so 47.123456 is written as 47.1235.
std::string at(double t, const std::string& command) {
    std::ostringstream line;
    line << "at " << t << " " << command << "\n";
    return line.str();
}

// Three runs with one seed start from equal saves: the first finds when the icon comes, the second
// watches the movie, and the third stops before agreeing to it. What the second has beyond the
// third is the reward.
TEST(AdsBlackBox, AWatchedMovieAddsExactlyTwoMinutesOfProduction) {
    milfos::test::TempDir dir;
    const fs::path first = dir.path() / "first";
    writeSave(first);
    // Copied before any run, as playing changes the save in first.
    fs::copy(first, dir.path() / "before");
    fs::copy(first, dir.path() / "movie");

    // When the seeded run first asks whether a movie is ready: the icon then floats in.
    const fs::path probeLog = dir.path() / "probe.jsonl";
    // 200 seconds reach past the latest first check, at about 181.
    Played probe =
        play(first, kLeaveTitle, "--seed 7 --seconds 200 --host-log " + probeLog.string());
    ASSERT_EQ(probe.status, 0) << probe.output << probe.errors;
    // Stays -1 when no check is logged, and the lower bound below then fails.
    double appears = -1;
    for (const auto& line : hostLog(probeLog)) {
        if (line["method"] == "isReady") {
            appears = line["t"];
            break;
        }
    }
    ASSERT_GE(appears, 30) << "the icon's first check comes 30 to 180 s in";
    ASSERT_LE(appears, 181);

    // Half-way across (the icon crosses 848 points in 30 s), on the production line.
    const double tapIcon = appears + 15;
    const std::string toIcon = kLeaveTitle + at(tapIcon, "tap 360 930");
    const std::string watch = toIcon + at(tapIcon + 1, "tap 495 540") +  // Yes
                              at(tapIcon + 8, "tap 360 300") +           // the movie's close
                              at(tapIcon + 10, "quit");
    const fs::path movieLog = dir.path() / "movie.jsonl";
    Played movie =
        play(dir.path() / "movie", watch, "--seed 7 --seconds 400 --host-log " + movieLog.string());
    ASSERT_EQ(movie.status, 0) << movie.output << movie.errors;
    // Stops between the tap on the icon and the tap on Yes, so both runs are alike up to this
    // point.
    Played before = play(dir.path() / "before", toIcon + at(tapIcon + 0.5, "quit"), "--seed 7");
    ASSERT_EQ(before.status, 0) << before.output << before.errors;

    const double rate = stored(dir.path() / "movie", "_productRate");
    // At a rate of 0 the comparison below would hold without any reward.
    ASSERT_GT(rate, 0);
    // The runs end 9.5 seconds apart, so their stocks cannot be compared directly; fromElsewhere
    // takes that extra production out. At a rate of 5 the reward must be 600.
    EXPECT_NEAR(fromElsewhere(dir.path() / "movie") - fromElsewhere(dir.path() / "before"),
                rate * 120, 1e-6);

    std::vector<std::string> answers;
    for (const auto& line : hostLog(movieLog)) {
        // Lines without a callback field count as false and are passed over. The list keeps the
        // log's order, so the comparison below also checks that the reward comes before the end.
        if (line.value("callback", false)) {
            answers.push_back(line["method"]);
        }
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"callbackAdMovieStart", "callbackAdMovieReward",
                                                 "callbackAdMovieEnd", "callbackAdMovieClose"}));
}

// Two runs share the seed, the length and the missing ads; only the menu taps differ, so a
// difference in production could come only from the menus.
TEST(AdsBlackBox, WithoutAdsTheGamePlaysAsItWould) {
    milfos::test::TempDir dir;
    writeSave(dir.path() / "menus");
    writeSave(dir.path() / "idle");
    // Home, the shop and the collection, in turn, for five game minutes.
    std::string menus = kLeaveTitle;
    // Twenty rounds, starting at 5, 20 and so on up to 290; the last tap falls at 300, as the run
    // ends.
    for (int t = 5; t < 300; t += 15) {
        menus += at(t, "tap 265 170") + at(t + 5, "tap 440 170") + at(t + 10, "tap 95 170");
    }
    const fs::path log = dir.path() / "host.jsonl";
    Played played = play(dir.path() / "menus", menus,
                         "--ads off --seed 3 --seconds 300 --host-log " + log.string());
    ASSERT_EQ(played.status, 0) << played.output << played.errors;
    EXPECT_EQ(errorLines(played.errors), "") << "not one error line";
    EXPECT_EQ(played.output.find("visiblesize"), std::string::npos) << "a log, not output";
    Played idle = play(dir.path() / "idle", kLeaveTitle, "--ads off --seed 3 --seconds 300");
    ASSERT_EQ(idle.status, 0) << idle.errors;

    EXPECT_GT(stored(dir.path() / "menus", "_chinsuko"), 0);
    // Compared with no tolerance: opening menus may not change production even slightly.
    EXPECT_EQ(stored(dir.path() / "menus", "_grossChinsuko"),
              stored(dir.path() / "idle", "_grossChinsuko"))
        << "the menus and the missing ads leave production as it is";
    int adCalls = 0;
    for (const auto& line : hostLog(log)) {
        const std::string cls = line["class"];
        if (cls.find("adaptors/Ad") != std::string::npos ||
            cls.find("plugin") != std::string::npos) {
            ++adCalls;
            EXPECT_FALSE(line["answered"].get<bool>()) << line.dump();
        }
    }
    // Without this count the loop above would also pass on a log holding no ad calls.
    EXPECT_GT(adCalls, 10) << "the game still asks; no network answers";
}

}  // namespace

#endif  // MILFOS_BINARY

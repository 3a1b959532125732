/*
 * Turns a finished PaceLog into three text files: a table of rows, a table of story steps and a
 * readable summary. writePaceFiles makes the directory, then has a helper build each file's whole
 * text in memory before writeFile puts it on disk. The log is only read. The writes run in a fixed
 * order and stop at the first failure, so files written before it stay behind.
 */
#include "app/pace_log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace milfos::app {

namespace {

constexpr double kDay = 24 * 60 * 60;

// Six significant digits without trailing zeros: 0.5 gives "0.5", 90000 gives "90000" and 1234567
// gives "1.23457e+06".
std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

bool writeFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes what is still buffered, so a full disk shows in the state tested next. A
    // failed open leaves the state bad too, which lets one test cover opening, writing and
    // closing.
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::string paceCsv(const PaceLog& log) {
    std::ostringstream out;
    out << "game_seconds,gross,stock,rate,story,factories,items,shells,invasions,event\n";
    for (const PaceRow& row : log.rows) {
        out << number(row.gameSeconds) << ',' << number(row.gross) << ',' << number(row.stock)
            << ',' << number(row.rate) << ',' << row.story << ',' << row.factories << ','
            << row.items << ',' << row.shells << ',' << row.invasions << ',' << row.event << '\n';
    }
    return out.str();
}

std::string stepsCsv(const PaceLog& log) {
    std::ostringstream out;
    out << "step,kind,game_seconds,since_previous,played_since_previous\n";
    for (const StoryStep& step : log.steps) {
        out << step.step << ',' << step.kind << ',' << number(step.gameSeconds) << ','
            << number(step.sinceLast) << ',' << number(step.playedSinceLast) << '\n';
    }
    return out.str();
}

std::string summary(const PaceLog& log) {
    std::ostringstream out;
    out << "profile: " << log.profile << "\nseed: " << log.seed << '\n';
    for (int round = 1; round <= 2; ++round) {
        out << "round " << round << " ending: ";
        const auto seen = std::find_if(log.endings.begin(), log.endings.end(),
                                       [round](const RoundEnding& e) { return e.round == round; });
        if (seen != log.endings.end()) {
            out << number(seen->gameSeconds / kDay) << " game days\n";
        } else {
            out << "not reached\n";
        }
    }
    // Both ratios fall back to 0 when no wall time was measured, which avoids dividing by zero.
    // 7200 game seconds in 4 wall seconds give 1800.
    out << "stopped: " << log.stopReason << '\n'
        << "game time: " << number(log.gameSeconds / kDay) << " days\n"
        << "story steps: " << log.steps.size() << '\n'
        << "sessions: " << log.sessions << '\n'
        << "time in sessions: " << number(log.sessionSeconds / 3600) << " hours\n"
        << "taps: " << log.taps << '\n'
        << "wall time: " << number(log.wallSeconds) << " s\n"
        << "game seconds per wall second: "
        << number(log.wallSeconds > 0 ? log.gameSeconds / log.wallSeconds : 0) << '\n'
        << "session seconds per wall second: "
        << number(log.wallSeconds > 0 ? log.sessionSeconds / log.wallSeconds : 0) << '\n';
    // Time away makes most long waits; the play a step asks for is told apart.
    const auto longest = [&](const char* title, double StoryStep::*gap, double unit,
                             const char* units) {
        // Sorts a copy, since the log is const and the second call needs all the steps again.
        // Steps with equal gaps may come out in any order.
        std::vector<StoryStep> gaps = log.steps;
        std::sort(gaps.begin(), gaps.end(),
                  [gap](const StoryStep& a, const StoryStep& b) { return a.*gap > b.*gap; });
        // With fewer than three steps all of them are listed; with none the title stands alone.
        gaps.resize(std::min<std::size_t>(gaps.size(), 3));
        out << title;
        for (const StoryStep& step : gaps) {
            out << "  step " << step.step << " (" << step.kind << "): " << number(step.*gap / unit)
                << ' ' << units << '\n';
        }
    };
    longest("longest gaps before a story step:\n", &StoryStep::sinceLast, 3600, "game hours");
    longest("longest play before a story step:\n", &StoryStep::playedSinceLast, 60,
            "minutes of play");
    return out.str();
}

}  // namespace

bool writePaceFiles(const PaceLog& log, const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir.string() + ": " + ec.message();
        return false;
    }
    return writeFile(dir / "pace.csv", paceCsv(log), error) &&
           writeFile(dir / "steps.csv", stepsCsv(log), error) &&
           writeFile(dir / "summary.txt", summary(log), error);
}

}  // namespace milfos::app

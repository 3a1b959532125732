#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace milfos::app {

// What an automatic player saw, for the report files and the chart.
struct PaceRow {
    double gameSeconds = 0;
    double gross = 0;
    double stock = 0;
    double rate = 0;
    int story = 0;  // the story counter
    // Units of every kind: eleven counts an edited save may hold near the
    // largest int add up beyond it.
    int64_t factories = 0;
    int items = 0;  // shop items bought, shells not counted
    int shells = 0;
    int invasions = 0;
    std::string event;  // empty for the row of each game minute
};

struct StoryStep {
    int step = 0;      // the counter it reached
    std::string kind;  // talk, note or opening
    double gameSeconds = 0;
    double sinceLast = 0;
    double playedSinceLast = 0;  // of that, seconds in sessions
};

struct RoundEnding {
    int round = 1;
    double gameSeconds = 0;
};

struct PaceLog {
    std::string profile;
    uint32_t seed = 0;
    std::vector<PaceRow> rows;
    std::vector<StoryStep> steps;
    std::vector<RoundEnding> endings;
    double gameSeconds = 0;
    double sessionSeconds = 0;
    double wallSeconds = 0;
    long taps = 0;
    int sessions = 0;
    std::string stopReason;
};

// pace.csv, steps.csv and summary.txt in dir (made when missing). False and
// a message when a file cannot be written.
bool writePaceFiles(const PaceLog& log, const std::filesystem::path& dir, std::string& error);

}  // namespace milfos::app

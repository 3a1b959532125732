#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/language.h"

namespace milfos::app {

// What the command line asks for.
struct Options {
    bool headless = false;
    bool demo = false;  // the engine's demo scene instead of the game
    std::optional<std::filesystem::path> saveDir;
    std::optional<std::filesystem::path> assetDir;
    std::optional<uint32_t> seed;
    std::optional<double> now;       // seconds since the epoch
    std::optional<uint64_t> frames;  // stop after this many frames of 1/60 s
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;  // saved at exit
    std::optional<float> scale;                       // window size: design size times this
    std::optional<std::filesystem::path> hostLog;     // every host call, one JSON line each
    std::optional<int> alertAnswer;                   // the store alert's answer, without asking
    // An automatic player of that profile plays headless and writes its report.
    std::optional<std::string> autoplay;
    std::optional<std::filesystem::path> report;
    std::optional<double> autoplayDays;  // stop after this much game time
    // Save commands: each runs alone, without a window.
    std::optional<std::filesystem::path> exportSave;
    std::optional<std::filesystem::path> importSave;
    bool listBackups = false;
    std::optional<int> restoreBackup;  // 1 is the newest
    bool ads = true;                   // the simulated ad networks; off: none is there
    // Where analytics events are written; beside the save when not set (the
    // command line does not set it; a browser tab writes to its console).
    std::optional<std::filesystem::path> analyticsLog;
    std::optional<kiln::Language> language;  // none: the locale's
};

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    Options options;
    std::string error;  // for Error: what was wrong, in one line
};

CommandLine parseCommandLine(const std::vector<std::string_view>& args);
std::string usageText();

}  // namespace milfos::app

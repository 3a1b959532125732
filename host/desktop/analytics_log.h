#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace host {

// The analytics session, kept on this machine only: one JSON line for each
// set-up, pause and resume, with the wall-clock time.
class AnalyticsLog {
public:
    // An empty path keeps no log.
    explicit AnalyticsLog(std::filesystem::path path) : path_(std::move(path)) {}

    void record(std::string_view event, double now);

private:
    std::filesystem::path path_;
    std::ofstream out_;
    bool failed_ = false;
};

}  // namespace host

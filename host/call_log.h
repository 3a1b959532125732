#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "host/registry.h"

namespace host {

// Every host call as one JSON line: game time, class, method, signature,
// arguments, whether a method answered, and the answer of a method that
// returns one. The host's calls back into the game are lines too, marked
// "callback":true.
class CallLog {
public:
    // nullptr and a message in error when the file cannot be written. A link
    // is not followed, and a FIFO that no one reads is refused, not waited on.
    static std::unique_ptr<CallLog> open(const std::filesystem::path& path,
                                         std::function<double()> gameTime, std::string& error);
    // Watches the registry from here on, until the log goes.
    void attach(Registry& registry);
    ~CallLog();

    // A line that cannot be written says so on stderr, once.
    void write(const CallRecord& call);
    bool failed() const { return failed_; }
    // The same line, for tests and tools.
    static std::string line(const CallRecord& call, double gameTime);

private:
    CallLog() = default;
    std::string path_;
    int fd_ = -1;
    bool failed_ = false;
    std::function<double()> gameTime_;
    Registry* attached_ = nullptr;
};

}  // namespace host

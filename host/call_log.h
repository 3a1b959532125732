#pragma once

#include <filesystem>
#include <fstream>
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
    // nullptr and a message in error when the file cannot be written.
    static std::unique_ptr<CallLog> open(const std::filesystem::path& path,
                                         std::function<double()> gameTime, std::string& error);
    // Watches the registry from here on, until the log goes.
    void attach(Registry& registry);
    ~CallLog();

    void write(const CallRecord& call);
    // The same line, for tests and tools.
    static std::string line(const CallRecord& call, double gameTime);

private:
    CallLog() = default;
    std::ofstream out_;
    std::function<double()> gameTime_;
    Registry* attached_ = nullptr;
};

}  // namespace host

/*
 * Writes each call a Registry reports as one line of JSON. open creates the file and attach
 * registers an observer; from then on a reported call passes through write, which stamps it with
 * the game time, and line, which turns it into text.
 */
#include "host/call_log.h"

#include <nlohmann/json.hpp>

namespace host {

std::unique_ptr<CallLog> CallLog::open(const std::filesystem::path& path,
                                       std::function<double()> gameTime, std::string& error) {
    std::unique_ptr<CallLog> log(new CallLog());
    // Truncated, so the file holds one run only.
    log->out_.open(path, std::ios::out | std::ios::trunc);
    if (!log->out_) {
        error = "cannot write the host log " + path.string();
        return nullptr;
    }
    log->gameTime_ = std::move(gameTime);
    return log;
}

// The observer captures this, so it is taken off before the log goes. attached_ is a plain
// pointer, so the registry has to outlive the log.
CallLog::~CallLog() {
    if (attached_) {
        attached_->setObserver({});
    }
}

void CallLog::attach(Registry& registry) {
    attached_ = &registry;
    registry.setObserver([this](const CallRecord& call) { write(call); });
}

void CallLog::write(const CallRecord& call) {
    out_ << line(call, gameTime_ ? gameTime_() : 0.0) << '\n';
    out_.flush();  // a crash keeps every call made before it
}

std::string CallLog::line(const CallRecord& call, double gameTime) {
    nlohmann::json args = nlohmann::json::array();
    for (const Arg& arg : call.args) {
        std::visit([&args](const auto& v) { args.push_back(v); }, arg);
    }
    nlohmann::json entry = {
        {"t", gameTime},
        {"class", call.name.className},
        {"method", call.name.method},
        {"signature", call.name.signature},
        {"args", std::move(args)},
        {"answered", call.answered},
    };
    if (call.callback) {
        entry["callback"] = true;
    }
    // A call without an answer holds monostate, and its entry leaves the key out rather than
    // writing null.
    std::visit(
        [&entry](const auto& v) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
                entry["answer"] = v;
            }
        },
        call.answer);
    // Texts from the game are UTF-8; anything else is written replaced, not thrown.
    return entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace host

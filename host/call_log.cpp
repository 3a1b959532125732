/*
 * Turns each host call the registry reports into one line of JSON in a file. open() makes the log
 * and its descriptor, attach() puts write() in place as the registry's observer, and write()
 * formats a record with line() and sends it off unbuffered. A failed write sets failed_, after
 * which later calls are dropped.
 */
#include "host/call_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

namespace host {

std::unique_ptr<CallLog> CallLog::open(const std::filesystem::path& path,
                                       std::function<double()> gameTime, std::string& error) {
    std::unique_ptr<CallLog> log(new CallLog());
    log->path_ = path.string();
    log->fd_ = ::open(path.c_str(),
                      O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (log->fd_ < 0) {
        // errno is saved first, since building the message below may change it.
        const int cause = errno;
        error = "cannot write the host log " + path.string() + ": " +
                (cause == ELOOP   ? "it is a link"
                 : cause == ENXIO ? "a FIFO that no one reads"
                                  : std::strerror(cause));
        return nullptr;
    }
    // Writes to a pipe wait for its reader, as a log's should.
    ::fcntl(log->fd_, F_SETFL, ::fcntl(log->fd_, F_GETFL) & ~O_NONBLOCK);
    log->gameTime_ = std::move(gameTime);
    return log;
}

CallLog::~CallLog() {
    // The observer holds a bare pointer to this log, so it is taken out before the log goes. The
    // registry must therefore outlive an attached log.
    if (attached_) {
        attached_->setObserver({});
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void CallLog::attach(Registry& registry) {
    attached_ = &registry;
    registry.setObserver([this](const CallRecord& call) { write(call); });
}

// Each line goes straight to the file: a crash keeps every call made before it.
void CallLog::write(const CallRecord& call) {
    if (failed_) {
        return;
    }
    const std::string text = line(call, gameTime_ ? gameTime_() : 0.0) + '\n';
    // ::write may take just part of a line, so the loop carries on from done. A result of 0 counts
    // as a failure too, reported as EIO because errno says nothing then.
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n <= 0) {
            failed_ = true;
            std::fprintf(stderr, "milfos: cannot write the host log %s: %s\n", path_.c_str(),
                         std::strerror(n < 0 ? errno : EIO));
            return;
        }
        done += static_cast<std::size_t>(n);
    }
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
    std::visit(
        [&entry](const auto& v) {
            // A monostate answer leaves the key out, which tells a method that returns nothing
            // from one that returned a value.
            if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
                entry["answer"] = v;
            }
        },
        call.answer);
    // Texts from the game are UTF-8; anything else is written replaced, not thrown.
    return entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace host

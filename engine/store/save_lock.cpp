#include "engine/store/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace kiln {

namespace {

// The process id the holder wrote into the file, or "" when unreadable.
std::string holderOf(int fd) {
    char buffer[32] = {};
    ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    std::string text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

}  // namespace

std::unique_ptr<SaveLock> SaveLock::acquire(const std::filesystem::path& dir, bool& heldByOther,
                                            std::string& error) {
    heldByOther = false;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make the save directory " + dir.string() + ": " + ec.message();
        return nullptr;
    }
    const std::filesystem::path file = dir / "save.lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot make the lock file " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        heldByOther = cause == EWOULDBLOCK;
        if (heldByOther) {
            std::string pid = holderOf(fd);
            error = "the game is already running with the save in " + dir.string() +
                    (pid.empty() ? "" : " (process " + pid + ")");
        } else {
            error = "cannot lock " + file.string() + ": " + std::strerror(cause);
        }
        ::close(fd);
        return nullptr;
    }
    // The save file may be reached from another directory too, through a
    // link: it is locked as well, as the file it is. (A lock of its own kind,
    // which SQLite's locks on the file never meet.)
    const std::filesystem::path save = dir / "save.db";
    int saveFd = ::open(save.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (saveFd >= 0 && flock(saveFd, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        heldByOther = cause == EWOULDBLOCK;
        error = heldByOther ? "the game is already running with the save " + save.string() +
                                  ", reached from another directory"
                            : "cannot lock " + save.string() + ": " + std::strerror(cause);
        ::close(saveFd);
        ::close(fd);
        return nullptr;
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    // The pid only makes a second copy's message clearer; a failed write is harmless.
    [[maybe_unused]] const bool noted =
        ftruncate(fd, 0) == 0 &&
        pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    return std::unique_ptr<SaveLock>(new SaveLock(fd, saveFd));
}

// The save file's descriptor is closed last of all, after the store's own:
// closing it any earlier would drop SQLite's locks on the same file.
SaveLock::~SaveLock() {
    ::close(fd_);
    if (saveFd_ >= 0) {
        ::close(saveFd_);
    }
}

}  // namespace kiln

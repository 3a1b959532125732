#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace kiln {

// One program at a time per save directory: an advisory lock on a file in it,
// released by the system however the holder ends, SIGKILL included.
class SaveLock {
public:
    // Takes the lock on dir/save.lock (creating dir and the file). On failure
    // returns nullptr; heldByOther tells a lock held by another program from a
    // file that cannot be made, and error says which.
    static std::unique_ptr<SaveLock> acquire(const std::filesystem::path& dir, bool& heldByOther,
                                             std::string& error);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    explicit SaveLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace kiln

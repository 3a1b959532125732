#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace kiln {

// One program at a time per save directory, and per save file however it is
// reached: advisory locks on a file in the directory and on the save itself,
// released by the system however the holder ends, SIGKILL included. Must
// outlive every store open on the save.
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
    SaveLock(int fd, int saveFd) : fd_(fd), saveFd_(saveFd) {}
    int fd_;
    int saveFd_;  // -1 when there was no save yet
};

}  // namespace kiln

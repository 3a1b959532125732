#pragma once

#include <filesystem>
#include <string>

namespace kiln {

// The page's persistent folders (IndexedDB, mounted and loaded by the page
// before the game starts) written back whenever the watched file, the save,
// has changed: a commit reaches the browser's storage in the frame it was
// made in, so a closed tab loses no more than a killed desktop game.
class StorageSync {
public:
    explicit StorageSync(std::filesystem::path watched);

    // Call once a frame: starts a write-back when the watched file changed
    // since the last one (one at a time; a change during one is written by
    // the next).
    void sync();
    // Writes back now, whatever changed (leaving the page).
    void syncNow();

private:
    std::string stamp() const;

    std::filesystem::path watched_;
    std::string written_;
};

}  // namespace kiln

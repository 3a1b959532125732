#include "engine/backend/web/storage_sync.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>

namespace kiln {

namespace {

// One write-back at a time; a change during one is written by one more.
// A file that goes between the write-back's listing and its copy (the
// database's journal, as the game closes it) fails the whole write-back, so
// a failed one is tried once more, from the files as they are then.
// clang-format off
EM_JS(void, writeBack, (), {
    if (Module.milfosSyncing) {
        Module.milfosSyncAgain = true;
        return;
    }
    const run = () => {
        Module.milfosSyncing = true;
        FS.syncfs(false, (error) => {
            const retry = Boolean(error) && !Module.milfosSyncRetried;
            Module.milfosSyncRetried = retry;
            if (retry) {
                Module.milfosSyncAgain = true;
            } else if (error) {
                console.error("milfos: the save could not be written to the browser's storage: " +
                              error);
            }
            if (Module.onSaveWritten) {
                Module.onSaveWritten(!error);
            }
            Module.milfosSyncing = Module.milfosSyncAgain;
            if (Module.milfosSyncAgain) {
                Module.milfosSyncAgain = false;
                run();
            }
        });
    };
    run();
});
// clang-format on

}  // namespace

StorageSync::StorageSync(std::filesystem::path watched)
    : watched_(std::move(watched)), written_(stamp()) {}

std::string StorageSync::stamp() const {
    struct stat info {};
    if (stat(watched_.c_str(), &info) != 0) {
        return {};
    }
    char text[64];
    std::snprintf(text, sizeof text, "%lld.%ld:%lld", static_cast<long long>(info.st_mtim.tv_sec),
                  static_cast<long>(info.st_mtim.tv_nsec), static_cast<long long>(info.st_size));
    return text;
}

void StorageSync::sync() {
    std::string now = stamp();
    if (now != written_) {
        written_ = std::move(now);
        writeBack();
    }
}

void StorageSync::syncNow() {
    written_ = stamp();
    writeBack();
}

}  // namespace kiln

/*
 * Settles which directory holds the save and tells whether an output path would land on one of the
 * game's own files there. saveFileAt lists the known names and the present backups, then compares
 * each with the target by resolved path and by device and inode. The path finds files that do not
 * exist yet; the inode finds hard links under other names.
 */
#include "app/save_files.h"

#include <sys/stat.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/io/files.h"

namespace milfos::app {

namespace {

namespace fs = std::filesystem;

std::optional<std::pair<dev_t, ino_t>> identity(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return std::pair{info.st_dev, info.st_ino};
}

// Resolves links in the part of the path that exists and tidies the rest, so a file not yet made
// can be compared too.
fs::path resolved(const fs::path& path) {
    std::error_code ec;
    fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::absolute(path, ec).lexically_normal() : full;
}

fs::path withSuffix(fs::path path, const char* suffix) {
    path += suffix;
    return path;
}

}  // namespace

std::optional<fs::path> saveDirFor(const std::optional<fs::path>& given, std::string& error) {
    if (given) {
        return given;
    }
    auto dir = kiln::defaultWritableDir();
    if (!dir) {
        error =
            "there is no home directory to keep the save in (HOME is not set and the password "
            "database gives none); name a directory with --save-dir DIR";
    }
    return dir;
}

std::string saveFileAt(const fs::path& target, const fs::path& saveDir) {
    const fs::path save = saveDir / "save.db";
    const fs::path backups = saveDir / "backups";
    std::vector<std::pair<fs::path, const char*>> own = {
        {save, "the save"},
        {withSuffix(save, "-wal"), "the save's journal"},
        {withSuffix(save, "-shm"), "the save's journal index"},
        {withSuffix(save, "-journal"), "the save's journal"},
        {saveDir / "save.lock", "the save's lock"},
        {saveDir / "analytics.log", "the game's analytics log"},
    };
    std::error_code ec;
    // A missing backups directory sets ec and gives no entries.
    for (const auto& entry : fs::directory_iterator(backups, ec)) {
        own.emplace_back(entry.path(), "a backup of the save");
    }
    const fs::path where = resolved(target);
    const auto file = identity(target);
    for (const auto& [path, what] : own) {
        // The test of file comes first because two missing files both have an empty identity and
        // would compare equal.
        if (resolved(path) == where || (file && identity(path) == file)) {
            return std::string(what) + " (" + path.string() + ")";
        }
    }
    // Catches a new name inside the backups directory, which no listed entry matches.
    if (where.parent_path() == resolved(backups)) {
        return "in the save's backups (" + backups.string() + ")";
    }
    return {};
}

}  // namespace milfos::app

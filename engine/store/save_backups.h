#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace kiln {

class SaveDatabase;

// Copies of a save in backups/ beside it, named save-YYYYMMDD-HHMMSS-mmm.db
// after the UTC time they were taken, so names sort by age.
struct Backup {
    std::filesystem::path path;
    std::chrono::system_clock::time_point taken;
};

using WallTime = std::chrono::system_clock::time_point;

std::filesystem::path backupDirFor(const std::filesystem::path& save);

// The backups of the save, newest first; files of other names are ignored.
std::vector<Backup> listBackups(const std::filesystem::path& save);

// Those to delete from a list, newest first: every backup but the newest 8
// and the newest of each of the last 7 days.
std::vector<std::filesystem::path> backupsToDrop(const std::vector<Backup>& newestFirst,
                                                 WallTime now);

// Copies the open save into a new backup and drops the old ones. Returns
// the new backup, or an empty path and the reason in error.
std::filesystem::path takeBackup(SaveDatabase& db, const std::filesystem::path& save, WallTime now,
                                 std::string& error);

}  // namespace kiln

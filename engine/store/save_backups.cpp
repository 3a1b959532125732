/*
 * Takes, lists and thins out timestamped copies of a save. takeBackup clears leftovers, has the
 * database copy itself, gives the copy its final name, then passes listBackups to backupsToDrop
 * and deletes what comes back. There is no index: the file name alone carries the time, so
 * backupName and timeOfName must stay exact inverses.
 */
#include "engine/store/save_backups.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <set>
#include <system_error>

#include "engine/store/save_database.h"

namespace kiln {

namespace {

constexpr std::size_t kKeepNewest = 8;
constexpr int kKeepDays = 7;
constexpr std::chrono::hours kDay{24};

std::string backupName(WallTime taken) {
    // 1500 ms since the epoch splits into second 1 and the suffix -500.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(taken.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "save-%04d%02d%02d-%02d%02d%02d-%03d.db",
                  utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                  utc.tm_sec, static_cast<int>(ms % 1000));
    return buffer;
}

std::optional<WallTime> timeOfName(const std::string& name) {
    std::tm utc{};
    int ms = 0;
    int used = 0;
    // %n is reached after ".db" has matched, so used stays 0 for another ending. Comparing it with
    // the length also rejects trailing text, as in ".db.part".
    if (std::sscanf(name.c_str(), "save-%4d%2d%2d-%2d%2d%2d-%3d.db%n", &utc.tm_year, &utc.tm_mon,
                    &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &ms, &used) != 7 ||
        static_cast<std::size_t>(used) != name.size()) {
        return std::nullopt;
    }
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    const std::time_t seconds = timegm(&utc);
    // timegm normalises fields that are out of range, and %2d accepts a single digit. Building the
    // name again catches both: month 13 would come back as January of the next year and not match.
    if (seconds == -1 || backupName(std::chrono::system_clock::from_time_t(seconds) +
                                    std::chrono::milliseconds(ms)) != name) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(seconds) + std::chrono::milliseconds(ms);
}

// Days since the epoch, turning at midnight UTC, to match the UTC times in the names.
long long dayOf(WallTime time) {
    return std::chrono::floor<std::chrono::days>(time).time_since_epoch().count();
}

}  // namespace

std::filesystem::path backupDirFor(const std::filesystem::path& save) {
    return save.parent_path() / "backups";
}

std::vector<Backup> listBackups(const std::filesystem::path& save) {
    std::vector<Backup> found;
    std::error_code ec;
    // If the directory cannot be opened, ec is set and the iterator starts at its end, so the list
    // is empty.
    for (const auto& entry : std::filesystem::directory_iterator(backupDirFor(save), ec)) {
        if (auto taken = timeOfName(entry.path().filename().string());
            taken && entry.is_regular_file(ec)) {
            found.push_back({entry.path(), *taken});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Backup& a, const Backup& b) { return a.taken > b.taken; });
    return found;
}

std::vector<std::filesystem::path> backupsToDrop(const std::vector<Backup>& newestFirst,
                                                 WallTime now) {
    std::set<long long> daysKept;
    std::vector<std::filesystem::path> drop;
    for (std::size_t i = 0; i < newestFirst.size(); ++i) {
        const Backup& backup = newestFirst[i];
        // The first backup seen of a day claims it, which is the newest one because the list is
        // sorted that way. The newest 8 claim days too: with ten backups all from today, index 0
        // claims the day and indexes 8 and 9 are dropped.
        const bool recentDay =
            now - backup.taken < kDay * kKeepDays && daysKept.insert(dayOf(backup.taken)).second;
        if (i >= kKeepNewest && !recentDay) {
            drop.push_back(backup.path);
        }
    }
    return drop;
}

std::filesystem::path takeBackup(SaveDatabase& db, const std::filesystem::path& save, WallTime now,
                                 std::string& error) {
    const std::filesystem::path dir = backupDirFor(save);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir.string() + ": " + ec.message();
        return {};
    }
    // Half-made copies of a run that ended mid-copy are nobody's: only the
    // holder of the save takes backups.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".part") || name.ends_with(".part-journal")) {
            std::filesystem::remove(entry.path(), ec);
        }
    }
    std::filesystem::path target = dir / backupName(now);
    // Two backups in the same millisecond would share a name, so now moves on until one is free.
    // The moved time is also the one used for thinning below.
    while (std::filesystem::exists(target, ec)) {
        now += std::chrono::milliseconds(1);
        target = dir / backupName(now);
    }
    // Written under a name no listing takes, then renamed: a half-made copy
    // never passes for a backup.
    std::filesystem::path partial = target;
    partial += ".part";
    std::filesystem::remove(partial, ec);
    if (!db.copyTo(partial, error)) {
        std::filesystem::remove(partial, ec);
        return {};
    }
    std::filesystem::rename(partial, target, ec);
    if (ec) {
        error = ec.message();
        std::filesystem::remove(partial, ec);
        return {};
    }
    // Reached once the new copy has its final name, so a failed copy costs no older backup. A file
    // that cannot be deleted is listed again next time.
    for (const auto& old : backupsToDrop(listBackups(save), now)) {
        std::filesystem::remove(old, ec);
    }
    return target;
}

}  // namespace kiln

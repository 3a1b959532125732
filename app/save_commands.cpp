/*
 * Runs one command-line action on the save in its directory: export to JSON, import from JSON,
 * list the backups or restore one. runSaveCommand picks the action, and its function prints the
 * outcome and gives back the exit status. Import and restore take the save lock, load the new
 * values completely, and only then call replaceSave, which overwrites a save that has values only
 * once a backup of it exists. Export and listing take no lock here and only read the save.
 */
#include "app/save_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "app/exit_status.h"
#include "app/file_text.h"
#include "app/save_files.h"
#include "engine/base/clock.h"
#include "engine/base/file_replace.h"
#include "engine/store/save_backups.h"
#include "engine/store/save_database.h"
#include "engine/store/save_json.h"
#include "engine/store/save_lock.h"
#include "engine/store/store.h"

namespace milfos::app {

namespace {

// 64 << 20 is 67108864 bytes; the too-large message shifts it back by 20 to print 64 MiB.
constexpr std::size_t kMaxImportBytes = 64 << 20;

std::string keys(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " key" : " keys");
}

// Success goes to standard output as it is, failure to standard error behind the program's name.
// Handing the status back lets a caller report and leave in one return.
int say(int status, const std::string& message) {
    std::fprintf(status == 0 ? stdout : stderr, "%s%s\n",
                 status == 0 ? "" : "milfos: ", message.c_str());
    return status;
}

std::string utcText(std::chrono::system_clock::time_point time) {
    return kiln::timeText(std::chrono::system_clock::to_time_t(time), "%Y-%m-%d %H:%M:%S UTC",
                          kiln::TimeZone::Utc);
}

// The save's values as the file holds them, read without writing.
std::optional<kiln::SaveValues> readSave(const std::filesystem::path& file, std::string& error) {
    // Opening and reading report their failures differently; both end as text in error and no
    // values.
    kiln::SaveDatabase::OpenError openError;
    auto db = kiln::SaveDatabase::openToRead(file, openError);
    kiln::SaveValues values;
    if (!db) {
        error = openError.message;
        return std::nullopt;
    }
    if (!db->readValues(values, error)) {
        return std::nullopt;
    }
    return values;
}

struct SavePlace {
    std::filesystem::path dir;
    std::filesystem::path file;
};

SavePlace placeIn(const std::filesystem::path& dir) {
    return {dir, dir / "save.db"};
}

// The lock a game would take, so that no game runs while the save changes.
std::unique_ptr<kiln::SaveLock> lockFor(const SavePlace& place, int& status, std::string& error) {
    bool heldByOther = false;
    auto lock = kiln::SaveLock::acquire(place.dir, heldByOther, error);
    // Another holder counts as bad usage, because the user can quit the game and try again; other
    // failures do not. The status is set even when the lock was taken, so it means something only
    // when the result is null.
    status = heldByOther ? kExitBadUsage : kExitFailure;
    if (heldByOther) {
        error += "; quit it first";
    }
    return lock;
}

// Backs the save up, then puts these values in its place.
int replaceSave(const SavePlace& place, const kiln::SaveValues& values, const std::string& done) {
    kiln::Store store(place.file);
    if (!store.refusal().empty()) {
        return say(kExitFailure, "the save is left as it was");
    }
    // A save without values has nothing to lose and may go on without a backup. One that holds
    // values must have a backup from the opening of the store, or the change stops here.
    if (!store.snapshot().empty() && store.openingBackup().empty()) {
        return say(kExitFailure, "no backup could be taken first; the save is left as it was");
    }
    std::string error;
    if (!store.replaceAll(values, error)) {
        return say(kExitFailure, "cannot write " + place.file.string() + " (" + error +
                                     "); the save is left as it was");
    }
    std::string before = store.openingBackup().empty()
                             ? ""
                             : " (the save before is in " + store.openingBackup().string() + ")";
    return say(0, done + " " + place.file.string() + before);
}

int exportSave(const SavePlace& place, const std::filesystem::path& target) {
    // Checked before anything is read or written. A target of "-" means standard output, so a file
    // match for that name does not count.
    if (std::string own = saveFileAt(target, place.dir); target != "-" && !own.empty()) {
        return say(kExitBadUsage, "not exporting to " + target.string() + ": it is " + own +
                                      "; the save is left as it was");
    }
    std::error_code ec;
    if (!std::filesystem::exists(place.file, ec)) {
        return say(kExitBadUsage, "there is no save in " + place.dir.string());
    }
    std::string error;
    auto values = readSave(place.file, error);
    if (!values) {
        return say(kExitFailure, "cannot read " + place.file.string() + ": " + error);
    }
    // MILFOS_VERSION has to be a string literal, since it is joined to the text before it at
    // compile time.
    auto text = kiln::saveToJson(*values, "milfos " MILFOS_VERSION,
                                 std::chrono::system_clock::now(), error);
    if (!text) {
        return say(kExitFailure, "cannot export " + place.file.string() + ": " + error);
    }
    if (target == "-") {
        // fputs may only fill the buffer, so a closed pipe or full disk can stay hidden until the
        // flush.
        if (std::fputs(text->c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            return say(kExitFailure, std::string("cannot write the export to standard output: ") +
                                         std::strerror(errno));
        }
        // No success message here: it would end up in the JSON on standard output.
        return 0;
    }
    if (!kiln::replaceFile(target, *text, error)) {
        return say(kExitFailure, "cannot write " + target.string() + ": " + error);
    }
    return say(0, "exported " + keys(values->size()) + " to " + target.string());
}

int importSave(const SavePlace& place, const std::filesystem::path& source) {
    int status = 0;
    std::string error;
    // Taken before the source is read and held by this local until the function returns, so it
    // also covers replaceSave.
    auto lock = lockFor(place, status, error);
    if (!lock) {
        return say(status, error);
    }
    FileTextFault fault{};
    auto text = readFileText(source, kMaxImportBytes, fault);
    std::optional<kiln::SaveValues> values;
    if (!text) {
        error = source.string() +
                (fault == FileTextFault::TooLarge
                     ? ": larger than " + std::to_string(kMaxImportBytes >> 20) + " MiB"
                     : ": cannot read it (not a regular file)");
    } else {
        values = kiln::saveFromJson(*text, error);
        // The prefix is added even when parsing worked; error is printed only if values ends up
        // empty.
        error = source.string() + ": " + error;
    }
    // Valid JSON without entries is turned into a failure, so that it takes the same way out as a
    // file that could not be read.
    if (values && values->empty()) {
        values.reset();
        error = source.string() + ": it holds no entries, and importing it would empty the save";
    }
    if (!values) {
        return say(kExitBadUsage, error + "; the save is left as it was");
    }
    return replaceSave(place, *values, "imported " + keys(values->size()) + " into");
}

int listSaveBackups(const SavePlace& place) {
    auto backups = kiln::listBackups(place.file);
    if (backups.empty()) {
        return say(0, "no backups in " + kiln::backupDirFor(place.file).string());
    }
    // A backup that cannot be read keeps its line and its number, since the numbers printed here
    // are the ones restoreBackup takes.
    for (std::size_t i = 0; i < backups.size(); ++i) {
        std::string error;
        auto values = readSave(backups[i].path, error);
        std::string state = values ? keys(values->size()) : "does not pass its check";
        std::printf("%2zu  %s  %-24s  %s\n", i + 1, utcText(backups[i].taken).c_str(),
                    state.c_str(), backups[i].path.string().c_str());
    }
    return 0;
}

int restoreBackup(const SavePlace& place, int number) {
    int status = 0;
    std::string error;
    auto lock = lockFor(place, status, error);
    if (!lock) {
        return say(status, error);
    }
    auto backups = kiln::listBackups(place.file);
    // 0 would pass the second test and then wrap to the largest index below, so it needs the first
    // one. With 3 backups, 1 to 3 are accepted and 3 picks index 2.
    if (number < 1 || static_cast<std::size_t>(number) > backups.size()) {
        return say(kExitBadUsage, "there is no backup " + std::to_string(number) + " (there are " +
                                      std::to_string(backups.size()) + "; see --list-backups)");
    }
    const std::filesystem::path chosen = backups[static_cast<std::size_t>(number) - 1].path;
    // The values are in memory before replaceSave opens the store, so the restore no longer
    // depends on the chosen file, and a bad backup is refused while the save is untouched.
    auto values = readSave(chosen, error);
    if (!values) {
        return say(kExitFailure, chosen.string() + " does not pass its check (" + error +
                                     "); the save is left as it was");
    }
    return replaceSave(place, *values, "restored " + chosen.string() + " into");
}

}  // namespace

std::optional<int> runSaveCommand(const Options& options) {
    // When several of these options are given, only the first in the order export, import, list,
    // restore is carried out.
    if (!options.exportSave && !options.importSave && !options.listBackups &&
        !options.restoreBackup) {
        return std::nullopt;
    }
    std::string error;
    auto dir = saveDirFor(options.saveDir, error);
    if (!dir) {
        return say(kExitBadUsage, error);
    }
    const SavePlace place = placeIn(*dir);
    if (options.exportSave) {
        return exportSave(place, *options.exportSave);
    }
    if (options.importSave) {
        return importSave(place, *options.importSave);
    }
    if (options.listBackups) {
        return listSaveBackups(place);
    }
    if (options.restoreBackup) {
        return restoreBackup(place, *options.restoreBackup);
    }
    return std::nullopt;
}

}  // namespace milfos::app

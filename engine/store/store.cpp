#include "engine/store/store.h"

#include <set>
#include <vector>

#include "engine/base/log.h"
#include "engine/store/save_backups.h"
#include "engine/store/save_database.h"
#include "engine/store/stored_value.h"

namespace kiln {

namespace {

constexpr std::chrono::milliseconds kDefaultCommitInterval{100};
constexpr std::chrono::minutes kBackupInterval{10};

}  // namespace

struct Store::Impl {
    struct Entry {
        StoredValue value;
        // True exactly while the dirty list points to this entry, so an entry is listed at most
        // once.
        bool dirty = false;
    };
    using Entries = std::map<std::string, Entry, std::less<>>;

    std::filesystem::path path;
    Clock clock;
    std::chrono::milliseconds interval = kDefaultCommitInterval;
    std::unique_ptr<SaveDatabase> db;
    Entries entries;
    // Map nodes never move, so the changed keys are kept as pointers to them.
    std::vector<Entries::value_type*> dirty;
    bool flushAsked = false;
    std::optional<std::chrono::steady_clock::time_point> lastCommit;
    bool failureReported = false;
    // Why the file is left as it was found; the store then never writes to it.
    std::string refusal;
    mutable std::set<std::string, std::less<>> badReadsReported;
    std::chrono::steady_clock::time_point lastBackup;
    bool changedSinceBackup = false;
    bool backupFailureReported = false;
    std::filesystem::path openingBackup;
    // Rows the game cannot read: kept in the file as they are, never written.
    std::set<std::string, std::less<>> unreadable;
    // The next commit first deletes every row, in the same transaction.
    bool wipePending = false;

    void open();
    bool emptyWithBackups() const;
    void setAsideAndRestart(const std::string& why);
    void refuse(std::string reason);
    void retryOpen();
    void load();
    void startFromBackup();
    std::filesystem::path backUp(std::string& error);
    std::filesystem::path backUpOrSay();
    void set(const std::string& key, StoredValue value);
    // now: the clock as the caller has just read it.
    bool commit(std::optional<std::chrono::steady_clock::time_point> now = std::nullopt);
    template <typename T>
    T read(const std::string& key, T def, std::optional<T> (*convert)(const StoredValue&),
           std::string_view wanted) const;
};

void Store::Impl::open() {
    if (path.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (emptyWithBackups()) {
        setAsideAndRestart("it is empty, where a save was");
        return;
    }
    SaveDatabase::OpenError error;
    db = SaveDatabase::open(path, error);
    if (db) {
        // A save that cannot take a commit now would lose the whole session.
        if (std::string why; !db->canWrite(why)) {
            refuse("cannot write " + path.string() + " (" + why + ")");
        }
        return;
    }
    // When in doubt whether a save is there, act as if it were.
    const bool present = std::filesystem::exists(path, ec) || ec;
    if (!present) {
        logLine("save store: cannot create " + path.string() + " (" + error.message +
                "); the game keeps its values in memory and retries at the next save");
        failureReported = true;
        return;
    }
    if (!error.damaged) {
        refuse("cannot open " + path.string() + " (" + error.message + ")");
        return;
    }
    setAsideAndRestart(error.message);
}

// An empty file where backups show a save was is a save lost, not a new game.
bool Store::Impl::emptyWithBackups() const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) &&
           std::filesystem::file_size(path, ec) == 0 && !ec && !listBackups(path).empty();
}

void Store::Impl::setAsideAndRestart(const std::string& why) {
    std::string moveError;
    std::filesystem::path aside = moveSaveAside(path, moveError);
    if (aside.empty()) {
        refuse(path.string() + " is damaged (" + why + ") and cannot be moved aside (" + moveError +
               ")");
        return;
    }
    logLine("save store: " + path.string() + " is damaged (" + why + "); moved it to " +
            aside.string());
    SaveDatabase::OpenError error;
    db = SaveDatabase::open(path, error);
    if (!db) {
        logLine("save store: cannot create " + path.string() + " (" + error.message +
                "); the game keeps its values in memory and retries at the next save");
        failureReported = true;
        return;
    }
    startFromBackup();
}

void Store::Impl::refuse(std::string reason) {
    refusal = std::move(reason);
    // Closes the file. Values in memory stay usable, but commit stops at the refusal before it
    // reaches db.
    db.reset();
    logLine("save store: " + refusal + "; it is left untouched and nothing will be saved");
}

// A save that could not be created at start may be created now, unless
// someone else has put rows in it meanwhile: rows never loaded are never
// written over.
void Store::Impl::retryOpen() {
    SaveDatabase::OpenError error;
    auto fresh = SaveDatabase::open(path, error);
    if (!fresh) {
        return;
    }
    std::size_t rows = 0;
    std::string readError;
    // A file just created has no rows. One that cannot be read is treated like one with rows,
    // since it may hold some. Returning here also closes fresh.
    if (!fresh->readAll([&rows](auto, auto, const auto&) { ++rows; }, readError) || rows > 0) {
        refuse(path.string() + " appeared while the game ran without it");
        return;
    }
    db = std::move(fresh);
}

void Store::Impl::load() {
    if (!db) {
        return;
    }
    SaveDatabase::Values values;
    std::string error;
    if (!db->readValues(values, error, &unreadable)) {
        // Rows not loaded must not be written over with defaults.
        refuse("cannot read " + path.string() + " (" + error + ")");
        return;
    }
    for (auto& [key, value] : values) {
        entries.emplace(key, Entry{std::move(value)});
    }
}

// After a damaged save went aside: the newest backup that passes its check
// fills the fresh file.
void Store::Impl::startFromBackup() {
    // This fills the file and not the map; at start, the load after open brings the rows into
    // memory. values is made anew for each backup, so rows from one that failed halfway do not mix
    // with the next.
    for (const Backup& backup : listBackups(path)) {
        SaveDatabase::Values values;
        std::string error;
        SaveDatabase::OpenError openError;
        auto copy = SaveDatabase::openToRead(backup.path, openError);
        if (!copy || !copy->readValues(values, error)) {
            logLine("save store: the backup " + backup.path.string() + " does not do (" +
                    (copy ? error : openError.message) + ")");
            continue;
        }
        // A failure here lies with writing the fresh file, not with the backup, so older backups
        // are not tried.
        if (!db->replaceAll(values, error)) {
            logLine("save store: cannot start from the backup " + backup.path.string() + " (" +
                    error + ")");
            return;
        }
        logLine("save store: starting from the backup " + backup.path.string());
        return;
    }
    logLine("save store: no backup passes its check; starting from defaults");
}

// A copy of the file as committed, unless there is nothing to keep.
std::filesystem::path Store::Impl::backUp(std::string& error) {
    lastBackup = clock();
    if (!db || (entries.empty() && unreadable.empty())) {
        return {};
    }
    changedSinceBackup = false;
    return takeBackup(*db, path, std::chrono::system_clock::now(), error);
}

// The same; a copy that fails says so once and the game goes on.
std::filesystem::path Store::Impl::backUpOrSay() {
    std::string error;
    std::filesystem::path taken = backUp(error);
    if (!taken.empty()) {
        backupFailureReported = false;
    } else if (!error.empty() && !backupFailureReported) {
        logLine("save store: cannot make a backup of " + path.string() + " (" + error +
                "); the game goes on");
        backupFailureReported = true;
    }
    return taken;
}

void Store::Impl::set(const std::string& key, StoredValue value) {
    auto [it, inserted] = entries.try_emplace(key);
    Entry& entry = it->second;
    // An equal value costs no write. Values of different types are never equal, so int 1 replaced
    // by double 1.0 is written, and a NaN always counts as a change. A new key is listed whatever
    // its value.
    if (!inserted && entry.value == value) {
        return;
    }
    entry.value = std::move(value);
    // A key set three times between commits is listed once, and the commit writes its last value.
    if (!entry.dirty) {
        entry.dirty = true;
        dirty.push_back(&*it);
    }
}

bool Store::Impl::commit(std::optional<std::chrono::steady_clock::time_point> now) {
    flushAsked = false;
    if (dirty.empty() && !wipePending) {
        return true;
    }
    lastCommit = now ? *now : clock();
    if (!refusal.empty()) {
        return false;
    }
    if (!db && !path.empty()) {
        retryOpen();
    }
    std::string error = "it cannot be created";
    bool ok = path.empty();
    if (db) {
        ok = db->begin(error) && (!wipePending || db->clear(error));
        for (auto it = dirty.begin(); ok && it != dirty.end(); ++it) {
            if (!unreadable.contains((*it)->first)) {
                ok = db->put((*it)->first, (*it)->second.value, error);
            }
        }
        ok = ok && db->commit(error);
        if (!ok) {
            db->rollback();
        }
    }
    if (!ok) {
        if (!failureReported) {
            logLine("save store: cannot save to " + path.string() + " (" + error +
                    "); the game keeps its values in memory and retries at the next save");
            failureReported = true;
        }
        return false;
    }
    for (auto* node : dirty) {
        node->second.dirty = false;
    }
    dirty.clear();
    wipePending = false;
    failureReported = false;
    changedSinceBackup = true;
    return true;
}

template <typename T>
T Store::Impl::read(const std::string& key, T def, std::optional<T> (*convert)(const StoredValue&),
                    std::string_view wanted) const {
    auto it = entries.find(key);
    if (it == entries.end()) {
        return def;
    }
    if (auto value = convert(it->second.value)) {
        return *value;
    }
    // insert reports true only the first time, so a getter called every frame logs one line per
    // key.
    if (badReadsReported.insert(key).second) {
        logLine("save store: key '" + key + "' holds the " +
                std::string(storedTypeName(it->second.value)) + " '" +
                storedAsString(it->second.value) + "', which is no " + std::string(wanted) +
                "; using the default");
    }
    return def;
}

Store::Store(std::filesystem::path path, Clock clock) : impl_(std::make_unique<Impl>()) {
    impl_->path = std::move(path);
    impl_->clock = clock ? std::move(clock) : Clock(&std::chrono::steady_clock::now);
    impl_->open();
    impl_->load();
    impl_->openingBackup = impl_->backUpOrSay();
}

Store::~Store() {
    // Changes made after the last commit are not thrown away at close.
    impl_->commit();
}

bool Store::getBool(const std::string& key, bool def) const {
    return impl_->read<bool>(key, def, &storedAsBool, "bool");
}

int Store::getInt(const std::string& key, int def) const {
    return impl_->read<int>(key, def, &storedAsInt, "int");
}

int64_t Store::getInt64(const std::string& key, int64_t def) const {
    return impl_->read<int64_t>(key, def, &storedAsInt64, "64-bit int");
}

double Store::getDouble(const std::string& key, double def) const {
    return impl_->read<double>(key, def, &storedAsDouble, "double");
}

std::string Store::getString(const std::string& key, const std::string& def) const {
    auto it = impl_->entries.find(key);
    // Text can be made of every stored type, so there is no failed conversion to report here,
    // unlike in read.
    return it == impl_->entries.end() ? def : storedAsString(it->second.value);
}

bool Store::contains(const std::string& key) const {
    return impl_->entries.contains(key);
}

void Store::setBool(const std::string& key, bool value) {
    impl_->set(key, value);
}
void Store::setInt(const std::string& key, int value) {
    // Widened so that setInt and setInt64 store the same type, and setting 5 through either one
    // counts as no change after the other.
    impl_->set(key, int64_t{value});
}
void Store::setInt64(const std::string& key, int64_t value) {
    impl_->set(key, value);
}
void Store::setFloat(const std::string& key, float value) {
    impl_->set(key, value);
}
void Store::setDouble(const std::string& key, double value) {
    impl_->set(key, value);
}
void Store::setString(const std::string& key, const std::string& value) {
    impl_->set(key, value);
}

// Writes nothing by itself; many calls in one frame lead to at most one commit in endFrame.
void Store::flush() {
    impl_->flushAsked = true;
}

// The clock is read once a frame at most, and not at all with nothing to do.
void Store::endFrame() {
    if (!impl_->flushAsked && !impl_->changedSinceBackup) {
        return;
    }
    const auto now = impl_->clock();
    if (impl_->flushAsked && (!impl_->lastCommit || now - *impl_->lastCommit >= impl_->interval)) {
        impl_->commit(now);
    }
    if (impl_->changedSinceBackup && now - impl_->lastBackup >= kBackupInterval) {
        impl_->backUpOrSay();
    }
}

bool Store::commitNow() {
    return impl_->commit();
}

bool Store::wipe() {
    Impl& s = *impl_;
    auto keep = [&s](const std::string& why) {
        logLine("save store: not wiping " + s.path.string() + ": " + why +
                "; the save is left as it is");
        return false;
    };
    if (!s.refusal.empty()) {
        return keep(s.refusal);
    }
    // What the round ended with stays in a backup, or the round stays.
    if (!s.commit()) {
        return keep("its last changes cannot be saved");
    }
    std::string error;
    if (s.backUp(error).empty() && !error.empty()) {
        return keep("no backup of it can be made (" + error + ")");
    }
    s.entries.clear();
    s.dirty.clear();
    s.badReadsReported.clear();
    s.unreadable.clear();
    // The rows go with the first commit after, together with what is
    // written until then: a crash in between leaves the old save whole.
    s.wipePending = s.db != nullptr;
    s.flushAsked = true;
    return true;
}

void Store::setCommitInterval(std::chrono::milliseconds interval) {
    impl_->interval = interval;
}

const std::filesystem::path& Store::openingBackup() const {
    return impl_->openingBackup;
}

bool Store::replaceAll(const std::map<std::string, StoredValue>& values, std::string& error) {
    if (!impl_->refusal.empty()) {
        error = impl_->refusal;
        return false;
    }
    if (!impl_->commit()) {
        error = "cannot save the pending changes first";
        return false;
    }
    if (impl_->db && !impl_->db->replaceAll(values, error)) {
        return false;
    }
    impl_->entries.clear();
    impl_->badReadsReported.clear();
    impl_->unreadable.clear();
    for (const auto& [key, value] : values) {
        impl_->entries.emplace(key, Impl::Entry{value});
    }
    impl_->changedSinceBackup = true;
    return true;
}

const std::string& Store::refusal() const {
    return impl_->refusal;
}

const std::filesystem::path& Store::path() const {
    return impl_->path;
}

// A copy of the values in memory, including changes not yet committed; later sets do not alter it.
std::map<std::string, Store::StoredValue> Store::snapshot() const {
    std::map<std::string, StoredValue> result;
    for (const auto& [key, entry] : impl_->entries) {
        result.emplace(key, entry.value);
    }
    return result;
}

}  // namespace kiln

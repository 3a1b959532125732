/*
 * Keeps typed key-value rows in one SQLite file and can move a file out of the way under a new
 * name. connect opens and checks a file; openToRead and open build on it, and open also creates
 * the table, prepares the write statements and switches to WAL. put, clear, begin and commit run
 * those statements, so they need an object from open, while readAll and copyTo work with either
 * kind. A group of writes goes begin, then clear or put, then commit, with rollback on failure;
 * replaceAll does the whole sequence.
 */
#include "engine/store/save_database.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <system_error>
#include <type_traits>
#include <variant>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/store/stored_value.h"

namespace kiln {

namespace {

// Files SQLite keeps beside a database in WAL mode, named by adding these to its path.
constexpr const char* kSidecars[] = {"-wal", "-shm"};
// How long a write waits for another reader or writer of the file.
constexpr int kBusyTimeoutMs = 500;

// Extended result codes keep the primary code in their low 8 bits: SQLITE_CORRUPT_INDEX is 779,
// and 779 & 0xff is 11, SQLITE_CORRUPT. A busy or unreadable disk gives other codes, so it does
// not count as damage.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

std::string timestampNow() {
    return timeText(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()),
                    "%Y%m%d-%H%M%S", TimeZone::Local);
}

}  // namespace

// sqlite3_close refuses while a prepared statement is open, so statements must be finalized before
// their connection is released.
void SaveDatabase::Closer::operator()(sqlite3* db) const {
    sqlite3_close(db);
}
void SaveDatabase::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SaveDatabase> SaveDatabase::connect(const std::filesystem::path& path, int flags,
                                                    OpenError& error) {
    std::unique_ptr<SaveDatabase> save(new SaveDatabase());
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // SQLite usually hands back a connection even when opening fails, and it must still be closed,
    // so it is owned before rc is looked at. It is null when there was no memory for it, hence the
    // sqlite3_errstr fallback below.
    save->db_.reset(raw);
    // Takes the message as a string, a copy made while the connection that owns the sqlite3_errmsg
    // text is still open.
    auto fail = [&](int code, std::string message) {
        error.message = std::move(message);
        error.damaged = isDamage(code);
        return nullptr;
    };
    if (rc != SQLITE_OK) {
        return fail(rc, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Until the file has passed its check, closing must not write into it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // A file that is no database at all fails here, on its first read.
    Statement check;
    if ((rc = save->prepare("PRAGMA quick_check", check)) != SQLITE_OK) {
        return fail(rc, sqlite3_errmsg(raw));
    }
    std::string verdict;
    // The check gives a single row "ok", or a row for each problem found; the problems are joined
    // into one message. No row at all leaves the verdict empty, which fails the comparison below
    // as well.
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        verdict += verdict.empty() ? "" : "; ";
        verdict += text ? text : "";
    }
    if (rc != SQLITE_DONE) {
        return fail(rc, sqlite3_errmsg(raw));
    }
    if (verdict != "ok") {
        error.message = "quick check failed: " + verdict;
        error.damaged = true;
        return nullptr;
    }
    return save;
}

std::unique_ptr<SaveDatabase> SaveDatabase::openToRead(const std::filesystem::path& path,
                                                       OpenError& error) {
    auto save = connect(path, SQLITE_OPEN_READONLY, error);
    if (!save) {
        return nullptr;
    }
    // Preparing is enough to resolve the table and its columns, so the probe is never stepped. A
    // missing one gives SQLITE_ERROR, which isDamage does not cover and the test below adds.
    Statement probe;
    int rc = save->prepare("SELECT key, type, value FROM store LIMIT 0", probe);
    if (rc != SQLITE_OK) {
        error.message = sqlite3_errmsg(save->db_.get());
        error.damaged = rc == SQLITE_ERROR || isDamage(rc);
        return nullptr;
    }
    // The connection keeps the no-checkpoint setting from connect; open is what lifts it.
    return save;
}

std::unique_ptr<SaveDatabase> SaveDatabase::open(const std::filesystem::path& path,
                                                 OpenError& error) {
    auto save = connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!save) {
        return nullptr;
    }
    sqlite3* raw = save->db_.get();
    auto fail = [&](int code, std::string message) {
        error.message = std::move(message);
        error.damaged = isDamage(code);
        return nullptr;
    };
    int rc = SQLITE_OK;

    // A table of another shape fails here, before anything is written; that
    // file is not a save of ours, so it counts as damage too.
    const char* table =
        "CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY, type TEXT NOT NULL, value)"
        " WITHOUT ROWID";
    rc = sqlite3_exec(raw, table, nullptr, nullptr, nullptr);
    // The table has to exist by now, since preparing the upsert and the delete looks it up. After
    // a failure the remaining prepares are skipped, so rc and sqlite3_errmsg still describe the
    // first error.
    for (auto [sql, statement] :
         {std::pair{"INSERT INTO store (key, type, value) VALUES (?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                    &save->upsert_},
          std::pair{"DELETE FROM store", &save->clear_},
          std::pair{"BEGIN IMMEDIATE", &save->begin_}, std::pair{"COMMIT", &save->commit_},
          std::pair{"ROLLBACK", &save->rollback_}}) {
        if (rc == SQLITE_OK) {
            rc = save->prepare(sql, *statement);
        }
    }
    if (rc != SQLITE_OK) {
        error.message = sqlite3_errmsg(raw);
        error.damaged = rc == SQLITE_ERROR || isDamage(rc);
        return nullptr;
    }

    // WAL never corrupts the file on a crash or power cut; synchronous=NORMAL
    // only lets a power cut undo the last few commits, which the coalesced
    // commits already allow, and spares an fsync per commit.
    Statement journal;
    if ((rc = save->prepare("PRAGMA journal_mode=WAL", journal)) != SQLITE_OK) {
        return fail(rc, sqlite3_errmsg(raw));
    }
    rc = sqlite3_step(journal.get());
    const bool wal =
        rc == SQLITE_ROW &&
        sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0)),
                        "wal") == 0;
    // The comparison must be finished here, because the column text is freed with its statement.
    journal.reset();
    // When another mode was answered, rc is still SQLITE_ROW, which isDamage does not match: a
    // file that cannot use WAL is refused but not called damaged.
    if (!wal || (rc = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) !=
                    SQLITE_OK) {
        return fail(rc, "cannot switch to the WAL journal: " + std::string(sqlite3_errmsg(raw)));
    }
    // All checks have passed, so closing may again move the log's contents into the main file.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return save;
}

SaveDatabase::~SaveDatabase() = default;

// On failure SQLite leaves raw null, so statement ends up empty. The persistent flag tells SQLite
// that the statement will be kept for long.
int SaveDatabase::prepare(const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return rc;
}

// For statements that return no rows; a row would count as failure. The reset makes the statement
// ready for its next use and leaves the error of a failed step in place for sqlite3_errmsg.
bool SaveDatabase::run(sqlite3_stmt* statement, std::string& error) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_.get());
        return false;
    }
    return true;
}

// The key and type views given to the visitor point into the current row and die at the next step,
// so a visitor must copy what it keeps. Rows visited before an error are not taken back.
bool SaveDatabase::readAll(const RowVisitor& row, std::string& error) {
    Statement select;
    if (prepare("SELECT key, type, value FROM store", select) != SQLITE_OK) {
        error = sqlite3_errmsg(db_.get());
        return false;
    }
    sqlite3_stmt* s = select.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // The text is fetched before its length: fetching may convert the value, and
        // sqlite3_column_bytes then measures the converted form.
        auto text = [s](int column) {
            const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            return std::string_view(chars ? chars : "",
                                    static_cast<size_t>(sqlite3_column_bytes(s, column)));
        };
        Store::StoredValue raw;
        // The type is asked for before text(2), since SQLite leaves it undefined after a
        // conversion. Blobs fall to the default case and are read as text.
        switch (sqlite3_column_type(s, 2)) {
            case SQLITE_NULL:
                raw = std::string();
                break;
            case SQLITE_INTEGER: {
                raw = static_cast<int64_t>(sqlite3_column_int64(s, 2));
                break;
            }
            case SQLITE_FLOAT:
                raw = sqlite3_column_double(s, 2);
                break;
            default:
                raw = std::string(text(2));
                break;
        }
        row(text(0), text(1), raw);
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_.get());
        return false;
    }
    return true;
}

// A row that storedFromRow cannot turn into a value is logged and left out, and reading goes on;
// false means that SQLite itself failed. values is not cleared first.
bool SaveDatabase::readValues(Values& values, std::string& error,
                              std::set<std::string, std::less<>>* unreadable) {
    return readAll(
        [&](std::string_view key, std::string_view type, const Store::StoredValue& raw) {
            if (auto value = storedFromRow(type, raw)) {
                values.emplace(std::string(key), std::move(*value));
                return;
            }
            logLine("save store: key '" + std::string(key) + "' holds '" + storedAsString(raw) +
                    "' of type '" + std::string(type) +
                    "', which cannot be read; using the default" +
                    (unreadable ? " and leaving the row as it is" : ""));
            if (unreadable) {
                unreadable->emplace(key);
            }
        },
        error);
}

bool SaveDatabase::begin(std::string& error) {
    return run(begin_.get(), error);
}

// BEGIN IMMEDIATE takes the write lock at once, so beginning and rolling back tests for write
// access without changing a row. Not for use inside a transaction, where a second BEGIN fails.
bool SaveDatabase::canWrite(std::string& error) {
    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        error = "the file is read-only";
        return false;
    }
    if (!begin(error)) {
        return false;
    }
    rollback();
    return true;
}

bool SaveDatabase::clear(std::string& error) {
    return run(clear_.get(), error);
}

// Inserts the key or overwrites its row. Outside a transaction SQLite commits the row on its own.
bool SaveDatabase::put(const std::string& key, const Store::StoredValue& value,
                       std::string& error) {
    sqlite3_stmt* s = upsert_.get();
    // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so key, type and value must
    // stay unchanged until run returns. Clearing the bindings afterwards drops those pointers.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::string_view type = storedTypeName(value);
    sqlite3_bind_text(s, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
    std::visit(
        [s](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                sqlite3_bind_text(s, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
            } else if constexpr (std::is_floating_point_v<T>) {
                if (std::isnan(v)) {
                    // SQLite turns a NaN REAL into NULL; as text it reads back.
                    sqlite3_bind_text(s, 3, "nan", 3, SQLITE_STATIC);
                } else {
                    sqlite3_bind_double(s, 3, static_cast<double>(v));
                }
            } else {
                // What is neither text nor floating point is stored as a 64-bit integer; the type
                // column beside it goes to storedFromRow on reading.
                sqlite3_bind_int64(s, 3, static_cast<sqlite3_int64>(v));
            }
        },
        value);
    bool ok = run(s, error);
    sqlite3_clear_bindings(s);
    return ok;
}

bool SaveDatabase::commit(std::string& error) {
    return run(commit_.get(), error);
}

// If the third put fails, the delete and the first two puts are undone together and the old rows
// remain. Must not be called inside a transaction: begin would fail, and the rollback would then
// discard the outer one.
bool SaveDatabase::replaceAll(const Values& values, std::string& error) {
    bool ok = begin(error) && clear(error);
    for (auto it = values.begin(); ok && it != values.end(); ++it) {
        ok = put(it->first, it->second, error);
    }
    ok = ok && commit(error);
    if (!ok) {
        rollback();
    }
    return ok;
}

// Each step runs if the ones before it succeeded, so rc holds the first error. A failed copy may
// leave a file at target, which is the caller's to remove.
bool SaveDatabase::copyTo(const std::filesystem::path& target, std::string& error) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, Closer> copy(raw);
    // No syncs while copying: a copy is a spare, checked again before it is
    // used, and the game should not wait on a slow disk for it.
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(raw, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(raw, "main", db_.get(), "main");
        if (backup) {
            // -1 copies all pages in one step, so the source cannot change between pages.
            rc = sqlite3_backup_step(backup, -1);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
            // Needed after a failed step too, as it frees the backup object. Its code counts when
            // the step went well; otherwise the step's error is kept.
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_OK ? finished : rc;
        } else {
            // sqlite3_backup_init reports its failure on the destination connection, not on the
            // source.
            rc = sqlite3_errcode(raw);
        }
    }
    // A copy in one file: a journal of its own would only be in the way.
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(raw, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return false;
    }
    return true;
}

void SaveDatabase::rollback() {
    // After some errors, such as a full disk, SQLite has already rolled back by itself, and
    // another ROLLBACK would fail. With no transaction open this does nothing. The error is
    // dropped so that the caller's own message survives.
    if (!sqlite3_get_autocommit(db_.get())) {
        std::string ignored;
        run(rollback_.get(), ignored);
    }
}

std::filesystem::path moveSaveAside(const std::filesystem::path& path, std::string& error) {
    const std::filesystem::path base = withSuffix(path, ".corrupt-" + timestampNow());
    std::filesystem::path target = base;
    std::error_code ec;
    // The timestamp has a resolution of one second, so a second file within it gets -2 and a third
    // -3. The number is added to base, not to the last name tried, so numbers do not pile up.
    for (int n = 2; std::filesystem::exists(target, ec); ++n) {
        target = withSuffix(withSuffix(base, "-"), std::to_string(n));
    }
    // The main file goes first: if it cannot be moved, its sidecars stay with it.
    std::filesystem::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // A stale log must not be replayed into the fresh file that replaces it.
    for (const char* sidecar : kSidecars) {
        std::filesystem::path from = withSuffix(path, sidecar);
        if (std::filesystem::exists(from, ec)) {
            // The new name is target plus the same suffix, where SQLite looks for the log when the
            // moved file is opened.
            std::filesystem::rename(from, withSuffix(target, sidecar), ec);
        }
    }
    return target;
}

}  // namespace kiln

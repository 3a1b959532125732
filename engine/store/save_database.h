#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/store/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kiln {

// One open save file: the `store` table in a WAL database, with the statements
// a commit needs prepared once.
class SaveDatabase {
public:
    struct OpenError {
        std::string message;
        // True only when SQLite found the file damaged or no database, or it
        // failed its check; a lock, an I/O or a disk-full error is no damage.
        bool damaged = false;
    };
    // Opens or creates the file and checks it. On failure returns nullptr and
    // says why in error.
    static std::unique_ptr<SaveDatabase> open(const std::filesystem::path& path, OpenError& error);
    // Opens an existing file for reading only (a backup, an export), checked
    // the same way; it must hold the store table.
    static std::unique_ptr<SaveDatabase> openToRead(const std::filesystem::path& path,
                                                    OpenError& error);
    ~SaveDatabase();
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;

    // Calls row for every row: its key, its type text and its value as the
    // column holds it (INTEGER as int, or as double beyond int; REAL as double;
    // TEXT, BLOB and NULL as string).
    using RowVisitor = std::function<void(std::string_view key, std::string_view type,
                                          const Store::StoredValue& raw)>;
    bool readAll(const RowVisitor& row, std::string& error);
    // Every row as the value its type names; a row that reads as none is
    // left out with one line on stderr, and its key goes into unreadable.
    using Values = std::map<std::string, Store::StoredValue>;
    bool readValues(Values& values, std::string& error,
                    std::set<std::string, std::less<>>* unreadable = nullptr);

    bool begin(std::string& error);
    // Whether a write could be made now: a write transaction that is rolled
    // back. False with the reason when the file is read-only or another
    // program holds its write lock.
    bool canWrite(std::string& error);
    // Deletes every row, inside the transaction begun.
    bool clear(std::string& error);
    bool put(const std::string& key, const Store::StoredValue& value, std::string& error);
    bool commit(std::string& error);
    void rollback();
    // In one transaction: every row goes, the values given come in.
    bool replaceAll(const Values& values, std::string& error);
    // A consistent copy of the whole file into a new file at target, through
    // SQLite's online backup, as one file without a journal.
    bool copyTo(const std::filesystem::path& target, std::string& error);

private:
    struct Closer {
        void operator()(sqlite3* db) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

    SaveDatabase() = default;
    static std::unique_ptr<SaveDatabase> connect(const std::filesystem::path& path, int flags,
                                                 OpenError& error);
    int prepare(const char* sql, Statement& statement);
    bool run(sqlite3_stmt* statement, std::string& error);

    std::unique_ptr<sqlite3, Closer> db_;
    Statement begin_, commit_, rollback_, upsert_, clear_;
};

// Renames a broken save file (and its -wal and -shm) to
// <name>.corrupt-YYYYMMDD-HHMMSS beside it. Returns the new name of the main
// file, or an empty path when it could not be renamed.
std::filesystem::path moveSaveAside(const std::filesystem::path& path, std::string& error);

}  // namespace kiln

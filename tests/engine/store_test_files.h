#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/harness/harness.h"

// A fresh directory for one test's save file.
struct StoreTempDir : milfos::test::TempDir {
    std::filesystem::path save() const { return path() / "save.db"; }
};

// A second connection to a save file, as the sqlite3 tool would open it.
class RawSave {
public:
    explicit RawSave(const std::filesystem::path& path) {
        sqlite3* raw = nullptr;
        sqlite3_open(path.c_str(), &raw);
        db_.reset(raw);
    }

    bool exec(const std::string& sql) {
        return sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // The first column of the first row of a query, as text.
    std::optional<std::string> text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::optional<std::string> result;
        if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = std::string(chars ? chars : "",
                                 static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    std::unique_ptr<sqlite3, Closer> db_;
};

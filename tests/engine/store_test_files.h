#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// A fresh directory under the system's temporary directory, removed with
// everything in it at the end of the test.
class StoreTempDir {
public:
    StoreTempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("milfos-store-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~StoreTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    StoreTempDir(const StoreTempDir&) = delete;
    StoreTempDir& operator=(const StoreTempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path save() const { return path_ / "save.db"; }

private:
    std::filesystem::path path_;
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

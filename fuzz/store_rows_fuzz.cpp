// The store's load of a save whose table holds any rows at all (as a hand
// edit or another program may leave it): every read of every key, then a
// write that must commit and read back.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/store/store.h"

namespace {

// Makes the directory once per process, on the first call; later calls return the same path, which
// each run empties and creates again.
const std::filesystem::path& workDir() {
    static const std::filesystem::path dir = [] {
        // In memory where there is such a place: each run writes several files.
        std::error_code ec;
        // With the error code passed in, a missing /dev/shm gives false instead of an exception,
        // and the system's temporary directory is used.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        // mkdtemp overwrites the six X characters in place, so pattern must be writable and holds
        // the real name afterwards.
        std::string pattern = (base / "milfos-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            __builtin_trap();
        }
        return std::filesystem::path(pattern);
    }();
    return dir;
}

// Lets the input pick one of SQLite's five storage classes for a statement parameter; column
// counts from 1.
void bindAny(FuzzedDataProvider& in, sqlite3_stmt* statement, int column) {
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0:
            sqlite3_bind_null(statement, column);
            break;
        case 1:
            sqlite3_bind_int64(statement, column, in.ConsumeIntegral<int64_t>());
            break;
        case 2:
            sqlite3_bind_double(statement, column, in.ConsumeFloatingPoint<double>());
            break;
        case 3: {
            std::string text = in.ConsumeRandomLengthString(40);
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is gone
            // before the statement is stepped. The explicit size keeps embedded zero bytes.
            sqlite3_bind_text(statement, column, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
            break;
        }
        default: {
            std::string bytes = in.ConsumeRandomLengthString(40);
            sqlite3_bind_blob(statement, column, bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT);
        }
    }
}

void writeRows(FuzzedDataProvider& in, const std::filesystem::path& file) {
    static const char* const kTypes[] = {"bool", "int", "float", "double", "string"};
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    // The value column has no declared type, so it keeps whatever class was bound. SQLite also
    // lets a null into a TEXT primary key, so null keys can reach the store.
    sqlite3_exec(db, "CREATE TABLE store (key TEXT PRIMARY KEY, type TEXT, value)", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO store VALUES (?1, ?2, ?3)", -1, &insert,
                       nullptr);
    const int rows = in.ConsumeIntegralInRange(0, 16);
    // Stops once the input is used up, since the provider would then go on handing out default
    // values.
    for (int i = 0; i < rows && in.remaining_bytes() > 0; ++i) {
        bindAny(in, insert, 1);
        if (in.ConsumeBool()) {
            // A known type name is paired with a value of any class, so a row can say "int" and
            // hold a blob.
            sqlite3_bind_text(insert, 2, kTypes[in.ConsumeIntegralInRange(0, 4)], -1,
                              SQLITE_STATIC);
        } else {
            bindAny(in, insert, 2);
        }
        bindAny(in, insert, 3);
        sqlite3_step(insert);
        // A stepped statement must be reset before it can be bound again.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::filesystem::path dir = workDir();
    // Clears what the last run left, or CREATE TABLE would find the old table.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "save.db";
    writeRows(in, file);
    {
        // The scope ends this store before the file is opened again, so the 7 checked below has to
        // come from disk.
        kiln::Store store(file);
        if (!store.refusal().empty()) {
            __builtin_trap();
        }
        // Each key goes through all four getters whatever its row's type; the results don't
        // matter, only that the reads survive.
        for (const auto& [key, value] : store.snapshot()) {
            (void)store.getBool(key, false);
            (void)store.getInt(key, 0);
            (void)store.getDouble(key, 0);
            (void)store.getString(key, "");
        }
        store.setInt("fuzz.written", 7);
        if (!store.commitNow()) {
            __builtin_trap();
        }
    }
    if (kiln::Store(file).getInt("fuzz.written", 0) != 7) {
        __builtin_trap();
    }
    return 0;
}

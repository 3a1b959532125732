#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/save_json.h"
#include "engine/store/store.h"

namespace {

// The write-and-flush benchmark picks from this with n % 5, so the array must keep at least five
// entries.
const std::string kKeys[] = {"coins", "level", "speed", "sound", "name"};

// A fresh save directory for one benchmark, removed afterwards.
class BenchDir {
public:
    // The name keeps the benchmarks of one process apart and the process id keeps parallel runs
    // apart. Clearing first drops what an interrupted run with the same id left behind, which
    // would make the raw benchmark's CREATE TABLE fail.
    explicit BenchDir(const char* name)
        : path_(std::filesystem::temp_directory_path() /
                ("milfos-bench-" + std::string(name) + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~BenchDir() { std::filesystem::remove_all(path_); }
    std::filesystem::path save() const { return path_ / "save.db"; }

private:
    std::filesystem::path path_;
};

// The commit the game pays for: five keys changed in a frame, then committed.
void BM_StoreCommitFiveKeys(benchmark::State& state) {
    BenchDir dir("store");
    kiln::Store store(dir.save());
    int n = 0;
    for (auto _ : state) {
        // A new number each pass, so no pass writes the values that the one before left.
        ++n;
        for (const auto& key : kKeys) {
            store.setInt(key, n);
        }
        if (!store.commitNow()) {
            state.SkipWithError("commit failed");
        }
    }
}
BENCHMARK(BM_StoreCommitFiveKeys);

// One deleter with an overload for each handle type, so the connection and its statements can both
// sit in a unique_ptr.
struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, SqliteCloser>;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // The -1 makes SQLite read up to the terminating zero. On an error it sets the pointer to
    // null, and the returned Statement is empty.
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement);
}

// The floor: the same five rows in one transaction, straight through SQLite
// with the same table, pragmas and prepared statements.
void BM_RawSqliteFiveRows(benchmark::State& state) {
    BenchDir dir("raw");
    sqlite3* raw = nullptr;
    sqlite3_open(dir.save().c_str(), &raw);
    // Declared before the statements so that they are finalized first: sqlite3_close refuses a
    // connection that still has open statements.
    std::unique_ptr<sqlite3, SqliteCloser> db(raw);
    sqlite3_exec(raw,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE store (key TEXT PRIMARY KEY, type TEXT NOT NULL, value) WITHOUT "
                 "ROWID;",
                 nullptr, nullptr, nullptr);
    Statement begin = prepare(raw, "BEGIN IMMEDIATE");
    Statement commit = prepare(raw, "COMMIT");
    // The first pass inserts five rows and later passes hit the primary key and update them, so
    // the table stays at five rows however long the run is.
    Statement upsert = prepare(raw,
                               "INSERT INTO store (key, type, value) VALUES (?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                               "value = excluded.value");
    int n = 0;
    for (auto _ : state) {
        ++n;
        sqlite3_step(begin.get());
        // A statement that has run must be reset before it can run again.
        sqlite3_reset(begin.get());
        for (const auto& key : kKeys) {
            // SQLITE_STATIC lets SQLite use the bytes without copying them, which holds because
            // kKeys outlives every step.
            sqlite3_bind_text(upsert.get(), 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(upsert.get(), 2, "int", 3, SQLITE_STATIC);
            sqlite3_bind_int(upsert.get(), 3, n);
            sqlite3_step(upsert.get());
            // Reset before the next key is bound, as SQLite rejects a bind on a statement that is
            // still in mid-run.
            sqlite3_reset(upsert.get());
        }
        if (sqlite3_step(commit.get()) != SQLITE_DONE) {
            state.SkipWithError("commit failed");
        }
        sqlite3_reset(commit.get());
    }
}
BENCHMARK(BM_RawSqliteFiveRows);

// What one save costs the game in the frame: a write and a flush request.
void BM_StoreWriteAndFlush(benchmark::State& state) {
    BenchDir dir("flush");
    kiln::Store store(dir.save());
    store.setCommitInterval(std::chrono::hours(1));
    int n = 0;
    for (auto _ : state) {
        // Cycles through the keys: pass n = 7 writes 7 to "speed", at index 2.
        store.setInt(kKeys[n % 5], n);
        store.flush();
        ++n;
    }
}
BENCHMARK(BM_StoreWriteAndFlush);

// A frame's end when a flush is pending but the interval has not passed.
void BM_StoreEndFrameWithinInterval(benchmark::State& state) {
    BenchDir dir("frame");
    kiln::Store store(dir.save());
    store.setCommitInterval(std::chrono::hours(1));
    store.setInt("coins", 1);
    // Committed between the two writes, so the loop starts with a change made since the last
    // commit. The loop itself writes nothing, which leaves only the flush request and the end of
    // the frame to be timed.
    store.commitNow();
    store.setInt("coins", 2);
    for (auto _ : state) {
        store.flush();
        store.endFrame();
    }
}
BENCHMARK(BM_StoreEndFrameWithinInterval);

// Reading an export back, per entry: the time per entry stays flat as the
// export grows when the reader is linear.
void BM_ImportReadOfEntries(benchmark::State& state) {
    kiln::SaveValues values;
    for (int64_t i = 0; i < state.range(0); ++i) {
        values.emplace("key" + std::to_string(i), i);
    }
    std::string error;
    const std::string text =
        kiln::saveToJson(values, "bench", std::chrono::system_clock::now(), error).value_or("");
    for (auto _ : state) {
        auto back = kiln::saveFromJson(text, error);
        if (!back || back->size() != values.size()) {
            state.SkipWithError("the export does not read back");
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportReadOfEntries)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Exercises kiln::Store from its typed reads and writes down to what lands in the SQLite file. A
 * value that is set lives in memory first; flush() asks for a commit, endFrame() carries it out
 * once the commit interval allows, and commitNow() or closing the store does not wait for that.
 * The tests look at the file through RawSave or by opening it again, and some move time by a clock
 * handed to the constructor. The later ones separate damage, where the file is moved aside, from
 * passing obstacles, where it is left untouched.
 */
#include "engine/store/store.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <random>
#include <set>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/engine/faulty_vfs.h"
#include "tests/engine/store_test_files.h"
#include "tests/harness/harness.h"

namespace {

using kiln::Store;
using namespace std::chrono_literals;

// Calls the setter that matches the type the variant holds, so the store records that type.
// Whatever the branches do not name falls through to setString, so a new alternative in
// StoredValue needs a branch of its own here.
void write(Store& store, const std::string& key, const Store::StoredValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                store.setBool(key, v);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                store.setInt64(key, v);
            } else if constexpr (std::is_same_v<T, float>) {
                store.setFloat(key, v);
            } else if constexpr (std::is_same_v<T, double>) {
                store.setDouble(key, v);
            } else {
                store.setString(key, v);
            }
        },
        value);
}

// Reads in binary so that the bytes compare exactly. A file that cannot be opened gives an empty
// string and no error.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The main files of the saves moved aside in dir.
std::vector<std::filesystem::path> movedAside(const StoreTempDir& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        std::string name = entry.path().filename().string();
        // The -wal and -shm companions can carry the same prefix; skipping them makes each broken
        // save count once.
        if (name.starts_with("save.db.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// A clock the test moves by hand.
struct ManualSteadyClock {
    std::chrono::steady_clock::time_point now{};
    // The returned function holds a pointer to this object, so the clock must stay in place and
    // outlive the store that uses it.
    Store::Clock function() {
        return [this] { return now; };
    }
};

TEST(Store, AbsentKeysReadAsTheCallersDefault) {
    StoreTempDir dir;
    // The empty path gives a store with no file behind it, which has to answer in the same way as
    // one on a new file.
    for (const auto& path : {dir.save(), std::filesystem::path()}) {
        Store store(path);
        EXPECT_FALSE(store.contains("missing"));
        EXPECT_TRUE(store.getBool("missing", true));
        EXPECT_EQ(store.getInt("missing", -7), -7);
        EXPECT_EQ(store.getDouble("missing", 2.5), 2.5);
        EXPECT_EQ(store.getString("missing", "none"), "none");
        EXPECT_TRUE(store.snapshot().empty());
    }
}

struct RoundTrip {
    Store::StoredValue value;
    const char* type;     // as the table names it
    const char* sqlType;  // of the value column
};

TEST(Store, EachTypeRoundTripsThroughTheFile) {
    // SQLite has only integer, real and text for these, so the type column is what tells true from
    // 1 and 0.1f from 0.1. The explicit length of 10 on the last string counts the NUL and the six
    // letters after it; without it the string would end at "nul".
    const std::vector<RoundTrip> cases = {
        {true, "bool", "integer"},
        {false, "bool", "integer"},
        {0, "int", "integer"},
        {INT_MIN, "int", "integer"},
        {INT_MAX, "int", "integer"},
        {int64_t{4'102'444'800}, "int", "integer"},  // 2100-01-01, past the 32-bit end
        {INT64_MIN, "int", "integer"},
        {INT64_MAX, "int", "integer"},
        {0.1f, "float", "real"},
        {-3.5f, "float", "real"},
        {0.1, "double", "real"},
        {1e300, "double", "real"},
        {-2.0e-308, "double", "real"},
        {std::string(), "string", "text"},
        {std::string("caf\xc3\xa9 'quoted' \"x\"\nline"), "string", "text"},
        {std::string("nul\0inside", 10), "string", "text"},
    };
    StoreTempDir dir;
    {
        Store store(dir.save());
        for (size_t i = 0; i < cases.size(); ++i) {
            write(store, "k" + std::to_string(i), cases[i].value);
        }
        store.flush();
        store.endFrame();
    }
    RawSave raw(dir.save());
    Store reopened(dir.save());
    auto snapshot = reopened.snapshot();
    ASSERT_EQ(snapshot.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string key = "k" + std::to_string(i);
        SCOPED_TRACE(key);
        // Comparing variants checks the type as well as the value, so a float that came back as a
        // double would fail here.
        EXPECT_EQ(snapshot[key], cases[i].value);
        EXPECT_EQ(raw.text("SELECT type FROM store WHERE key = '" + key + "'"), cases[i].type);
        EXPECT_EQ(raw.text("SELECT typeof(value) FROM store WHERE key = '" + key + "'"),
                  cases[i].sqlType);
        if (const bool* flag = std::get_if<bool>(&cases[i].value)) {
            EXPECT_EQ(raw.text("SELECT value FROM store WHERE key = '" + key + "'"),
                      *flag ? "1" : "0");
        }
    }
}

TEST(Store, WholeNumbersBeyondAnIntReadOnlyAs64Bits) {
    StoreTempDir dir;
    {
        Store store(dir.save());
        // 1'700'000'000 is below the largest 32-bit int, 2'147'483'647, and reads both ways.
        // 4'102'444'800 is above it, so getInt must give the caller's default and not a wrapped
        // number, whether the value was stored as an integer, as text or as a real.
        store.setInt("old", 1'700'000'000);
        store.setInt64("late", 4'102'444'800);
        store.setString("text", "4102444800");
        store.setDouble("real", 4102444800.0);
        store.setDouble("huge", 1e30);
        store.flush();
        store.endFrame();
    }
    Store store(dir.save());
    EXPECT_EQ(store.getInt64("old", -1), 1'700'000'000);
    EXPECT_EQ(store.getInt("old", -1), 1'700'000'000);
    for (const char* key : {"late", "text", "real"}) {
        EXPECT_EQ(store.getInt64(key, -1), 4'102'444'800) << key;
        EXPECT_EQ(store.getInt(key, -1), -1) << key << ": no int holds it";
    }
    // 1e30 is beyond even 64 bits, which end near 9.2e18, so here getInt64 falls back to its
    // default too.
    EXPECT_EQ(store.getInt64("huge", -1), -1);
    EXPECT_EQ(store.getDouble("late", 0), 4102444800.0);
}

TEST(Store, FloatReadAsDoubleLosesExactlySinglePrecision) {
    StoreTempDir dir;
    {
        Store store(dir.save());
        store.setFloat("speed", 0.1f);
        // The nearest float to 0.1 is about 0.1000000015, so widening it gives a different double
        // from 0.1. The cast names the exact value to expect, both before and after the trip
        // through the file.
        EXPECT_EQ(store.getDouble("speed", 0), static_cast<double>(0.1f));
    }
    Store reopened(dir.save());
    EXPECT_EQ(reopened.getDouble("speed", 0), static_cast<double>(0.1f));
    EXPECT_NE(reopened.getDouble("speed", 0), 0.1);
}

TEST(Store, NotANumberSurvivesTheFile) {
    StoreTempDir dir;
    {
        Store store(dir.save());
        // SQLite turns a NaN bound as a real into NULL, so written plainly it would be lost. It
        // has to come back as NaN and not as the default 0; isnan is needed because a NaN does not
        // equal itself.
        store.setDouble("ratio", std::nan(""));
        store.setFloat("speed", std::nanf(""));
    }
    Store reopened(dir.save());
    EXPECT_TRUE(std::isnan(reopened.getDouble("ratio", 0)));
    EXPECT_TRUE(std::isnan(reopened.getDouble("speed", 0)));
}

struct CrossRead {
    Store::StoredValue stored;
    bool asBool;
    int asInt;
    double asDouble;
    const char* asString;
};

TEST(Store, ReadsOfAnotherTypeConvert) {
    // Defaults that no conversion produces: false, -1, -1.0.
    const std::vector<CrossRead> cases = {
        {true, true, 1, 1.0, "true"},
        {false, false, 0, 0.0, "false"},
        {7, true, 7, 7.0, "7"},
        {0, false, 0, 0.0, "0"},
        {2.75, true, 2, 2.75, "2.75"},
        {-2.75f, true, -2, -2.75, "-2.75"},
        {1e12, true, -1, 1e12, "1e+12"},
        {std::string("42"), true, 42, 42.0, "42"},
        {std::string("1.5"), true, 1, 1.5, "1.5"},
        {std::string("true"), true, -1, -1.0, "true"},
        {std::string("lots"), false, -1, -1.0, "lots"},
    };
    Store store({});
    for (const auto& c : cases) {
        SCOPED_TRACE(
            std::visit([](const auto& v) { return ::testing::PrintToString(v); }, c.stored));
        // One key is reused for all the cases, so each write also has to replace the type left by
        // the case before.
        write(store, "key", c.stored);
        // Text is true when it reads as a nonzero number or as "true". "lots" is neither, so the
        // default false comes back.
        EXPECT_EQ(store.getBool("key", false), c.asBool);
        // Reals are cut toward zero, 2.75 to 2 and -2.75 to -2, and the text "1.5" reads as 1.
        // 1e12 fits no int and gives the default -1, as does "true", which converts as a bool but
        // not as a number.
        EXPECT_EQ(store.getInt("key", -1), c.asInt);
        EXPECT_EQ(store.getDouble("key", -1.0), c.asDouble);
        EXPECT_EQ(store.getString("key", "default"), c.asString);
    }
}

TEST(Store, AnUnreadableConversionLogsOnce) {
    Store store({});
    store.setString("name", "Nemo");
    testing::internal::CaptureStderr();
    // The defaults differ from call to call to show that a failed read returns the one just
    // passed, not one remembered from before.
    EXPECT_EQ(store.getInt("name", 3), 3);
    EXPECT_EQ(store.getInt("name", 4), 4);
    EXPECT_EQ(store.getDouble("name", 5), 5);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("'name'"), std::string::npos) << log;
    // Three failed reads, two as int and one as double, share a single line, so a read repeated in
    // every frame cannot flood the log.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

TEST(Store, ReadsValuesEditedByHandBeforeStart) {
    StoreTempDir dir;
    {
        // As a player would with the sqlite3 tool: no WAL, values typed loosely.
        RawSave raw(dir.save());
        // A value column without a declared type keeps each literal as it was typed: '1200' stays
        // text and 3.0 stays a real. The type column then says what the game should make of it.
        ASSERT_TRUE(
            raw.exec("CREATE TABLE store (key TEXT PRIMARY KEY, type TEXT, value);"
                     "INSERT INTO store VALUES ('coins', 'int', '1200'), ('level', 'int', 3.0),"
                     " ('rate', 'double', 7), ('sound', 'bool', 1), ('zoom', 'float', '0.5'),"
                     " ('name', 'string', 12), ('odd', 'integer', 5), ('broken', 'int', 'x'),"
                     " ('empty', 'int', NULL), ('_chinsuko', 'double', ' 123456789');"));
    }
    testing::internal::CaptureStderr();
    Store store(dir.save());
    std::string log = testing::internal::GetCapturedStderr();
    // A value is accepted when it converts to the type named beside it: the text '1200' to an int,
    // 3.0 to 3, and the number 12 to the string "12".
    EXPECT_EQ(store.getInt("coins", 0), 1200);
    EXPECT_EQ(store.getInt("level", 0), 3);
    EXPECT_EQ(store.getDouble("rate", 0), 7.0);
    EXPECT_TRUE(store.getBool("sound", false));
    // The snapshot shows the type that was kept, a float here, which getDouble would hide.
    EXPECT_EQ(store.snapshot()["zoom"], Store::StoredValue(0.5f));
    EXPECT_EQ(store.snapshot()["name"], Store::StoredValue(std::string("12")));
    // The table's name for this type is "int", so a row typed 'integer' is not read, although its
    // value 5 would fit.
    EXPECT_EQ(store.getInt("odd", -1), -1);
    EXPECT_EQ(store.getInt("broken", -1), -1);
    EXPECT_FALSE(store.contains("empty"));
    EXPECT_NE(log.find("'odd'"), std::string::npos) << log;
    EXPECT_NE(log.find("'broken'"), std::string::npos) << log;
    EXPECT_NE(log.find("'empty'"), std::string::npos) << log;
    // The blank before the digits is enough to make this row unreadable, while the text '0.5' of
    // zoom is accepted.
    EXPECT_NE(log.find("'_chinsuko'"), std::string::npos) << log;

    // A row the game could not read stays as it is, whatever the game
    // writes to its key; the other keys are saved as ever.
    for (const char* key : {"broken", "odd", "_chinsuko", "empty"}) {
        store.setInt(key, 9);
    }
    store.setInt("coins", 1300);
    ASSERT_TRUE(store.commitNow());
    EXPECT_EQ(store.getInt("broken", 0), 9) << "the game plays on with the value it set";
    RawSave raw(dir.save());
    auto row = [&raw](const std::string& key) {
        // quote() keeps the storage class visible, with text in quotes and numbers bare. It also
        // turns NULL into the word NULL, where joining a plain NULL would make the whole result
        // NULL.
        return raw.text("SELECT type || ':' || quote(value) FROM store WHERE key = '" + key + "'");
    };
    EXPECT_EQ(row("broken"), "int:'x'");
    EXPECT_EQ(row("odd"), "integer:5");
    EXPECT_EQ(row("_chinsuko"), "double:' 123456789'");
    EXPECT_EQ(row("empty"), "int:NULL");
    EXPECT_EQ(row("coins"), "int:1300");
}

TEST(Store, AFrameReadsTheClockOnceAtMostAndNotAtAllWithNothingToDo) {
    StoreTempDir dir;
    int reads = 0;
    std::chrono::steady_clock::time_point now{};
    Store store(dir.save(), [&] {
        ++reads;
        return now;
    });
    // Opening the store may read the clock, so the count starts again here and before each frame
    // below.
    reads = 0;
    store.endFrame();
    EXPECT_EQ(reads, 0) << "nothing changed, nothing asked";
    for (int frame = 0; frame < 10; ++frame) {
        // Steps of 50ms are shorter than the commit interval, so some of these frames commit and
        // others only find that it is too early. Both kinds may read the clock just once.
        now += 50ms;
        store.setInt("a", frame);
        store.flush();
        reads = 0;
        store.endFrame();
        EXPECT_EQ(reads, 1) << "frame " << frame << ", committing or not";
    }
}

TEST(Store, FlushesOfAFrameCoalesceIntoOneCommitPerInterval) {
    StoreTempDir dir;
    ManualSteadyClock clock;
    Store store(dir.save(), clock.function());
    RawSave raw(dir.save());
    auto onDisk = [&](const char* key) {
        return raw.text(std::string("SELECT value FROM store WHERE key = '") + key + "'");
    };

    store.setInt("a", 1);
    store.flush();
    EXPECT_EQ(onDisk("a"), std::nullopt) << "a flush waits for the end of the frame";
    // No commit came before this one, so there is no interval to wait out.
    store.endFrame();
    EXPECT_EQ(onDisk("a"), "1");

    // The last commit was at 0ms. The frames at 40ms and 80ms come too soon and the one at 100ms
    // commits.
    clock.now += 40ms;
    store.setInt("a", 2);
    store.setInt("b", 2);
    store.flush();
    store.endFrame();
    EXPECT_EQ(onDisk("a"), "1") << "within the interval of the last commit";
    clock.now += 40ms;
    store.endFrame();
    EXPECT_EQ(onDisk("b"), std::nullopt);
    // The flush asked for at 40ms is still remembered, so no second one is needed. Both keys land
    // together.
    clock.now += 20ms;
    store.endFrame();
    EXPECT_EQ(onDisk("a"), "2") << "the asked flush lands once the interval is over";
    EXPECT_EQ(onDisk("b"), "2");

    // A whole second is well past the interval, so only the missing flush can be what holds the
    // commit back.
    clock.now += 1s;
    store.setInt("a", 3);
    store.endFrame();
    EXPECT_EQ(onDisk("a"), "2") << "no flush asked, no commit";

    store.flush();
    store.endFrame();
    clock.now += 1ms;
    store.setInt("a", 4);
    EXPECT_TRUE(store.commitNow());
    EXPECT_EQ(onDisk("a"), "4") << "commitNow ignores the interval";

    // The longer interval already applies to the next commit: five seconds after the last one is
    // too soon, and ten is enough.
    store.setCommitInterval(10s);
    clock.now += 5s;
    store.setInt("a", 5);
    store.flush();
    store.endFrame();
    EXPECT_EQ(onDisk("a"), "4") << "a lengthened interval";
    clock.now += 5s;
    store.endFrame();
    EXPECT_EQ(onDisk("a"), "5");
}

TEST(Store, ValuesSurviveClosingAndReopening) {
    StoreTempDir dir;
    {
        Store store(dir.save());
        store.setInt("flushed", 1);
        store.flush();
        store.endFrame();
        store.setInt("unflushed", 2);
    }
    Store reopened(dir.save());
    EXPECT_EQ(reopened.getInt("flushed", 0), 1);
    EXPECT_EQ(reopened.getInt("unflushed", 0), 2) << "closing commits what is pending";
}

TEST(Store, AWipeAndWhatIsWrittenAfterItReachTheFileInOneCommit) {
    using Values = std::map<std::string, Store::StoredValue>;
    // The value of pending is set after commitNow() and gets into the file as the first store
    // closes, so the old save has three rows.
    const Values round1{{"old", 1}, {"name", std::string("x")}, {"pending", 2}};
    // Killed between the wipe and the commit after it: the old save, whole.
    StoreTempDir dir;
    {
        Store store(dir.save());
        store.setInt("old", 1);
        store.setString("name", "x");
        ASSERT_TRUE(store.commitNow());
        store.setInt("pending", 2);
    }
    // The child needs a process of its own so that it can end without closing its store. No store
    // is open at the fork, since an SQLite connection must not be carried into a child process.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Store store(dir.save());
        const bool wiped = store.wipe();
        store.setInt("new", 3);
        // _exit runs no destructors, so the commit on closing never happens, just as after a kill.
        // A failed EXPECT in the child would not reach the parent, so the exit code carries the
        // result.
        _exit(wiped && store.snapshot() == Values{{"new", 3}} ? 0 : 1);  // no last commit
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // In the child the wipe showed in memory only, so all three rows are still in the file.
    EXPECT_EQ(Store(dir.save()).snapshot(), round1);

    {
        Store store(dir.save());
        ASSERT_TRUE(store.wipe());
        EXPECT_TRUE(store.snapshot().empty());
        EXPECT_EQ(RawSave(dir.save()).text("SELECT count(*) FROM store"), "3")
            << "the rows wait for the commit";
        store.setInt("new", 3);
        // One commit removes the three old rows and adds the new one, so no moment exists at which
        // the file holds an empty save.
        ASSERT_TRUE(store.commitNow());
        EXPECT_EQ(RawSave(dir.save()).text("SELECT count(*) FROM store"), "1");
    }
    EXPECT_EQ(Store(dir.save()).snapshot(), (Values{{"new", 3}}));
}

TEST(Store, TheEngineKeepsSaveDbInTheWritableDirAndCommitsAtOnceOnBackgroundAndQuit) {
    StoreTempDir dir;
    milfos::test::Harness::Options options;
    // Only the directory is handed over. RawSave looks at save.db inside it, so the test also
    // fails if the engine picks another file name.
    options.saveDir = dir.path();
    milfos::test::Harness h(options);
    Store& store = h.store();
    RawSave raw(dir.save());
    auto onDisk = [&] { return raw.text("SELECT value FROM store WHERE key = 'coins'"); };

    store.setInt("coins", 1);
    store.flush();
    EXPECT_EQ(onDisk(), std::nullopt);
    h.step();
    EXPECT_EQ(onDisk(), "1") << "the end of the frame commits";

    store.setInt("coins", 2);
    store.flush();
    // No step() comes between the flush and this call, so the commit cannot be the work of a
    // frame's end. The same goes for shutdown() below.
    h.engine().enterBackground();
    EXPECT_EQ(onDisk(), "2") << "entering the background commits without waiting for a frame";

    h.engine().enterForeground();
    store.setInt("coins", 3);
    store.flush();
    h.engine().shutdown();
    EXPECT_EQ(onDisk(), "3") << "quitting commits";
}

// Ways a save file can be beyond use, each made from a good save.
struct Breakage {
    const char* name;
    void (*breakFile)(const std::filesystem::path& save);
};

// Writes noise over count bytes from offset on, stopping at the end of the file so that its size
// stays the same. The fixed seed makes the damage identical in every run.
void overwriteFrom(const std::filesystem::path& path, size_t offset, size_t count) {
    std::string bytes = fileBytes(path);
    std::mt19937 noise(7);
    for (size_t i = offset; i < offset + count && i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(noise());
    }
    writeFile(path, bytes);
}

// With pages of 4096 bytes, the offset 4096 + 8 falls just inside the second page. The file header
// and the schema in the first page stay intact, so the damage lies deeper than a look at the
// header can find.
const Breakage kBreakages[] = {
    {"random bytes",
     [](const std::filesystem::path& save) {
         // A -wal left behind belongs to the old database, so it goes together with the file it
         // was written for.
         std::filesystem::remove(save);
         std::filesystem::remove(save.string() + "-wal");
         std::filesystem::remove(save.string() + "-shm");
         std::mt19937 noise(3);
         std::string bytes(5000, '\0');
         for (char& b : bytes) {
             b = static_cast<char>(noise());
         }
         writeFile(save, bytes);
     }},
    {"garbled header", [](const std::filesystem::path& save) { overwriteFrom(save, 0, 100); }},
    {"garbled table page",
     [](const std::filesystem::path& save) { overwriteFrom(save, 4096 + 8, 2000); }},
    {"foreign table",
     [](const std::filesystem::path& save) {
         // The result is a sound SQLite database whose store table lacks the key, type and value
         // columns. It has to count as broken by its layout alone.
         RawSave(save).exec("DROP TABLE store; CREATE TABLE store (id INTEGER, blob BLOB);");
     }},
};

TEST(Store, ABrokenSaveIsMovedAsideAndTheGameStartsEmpty) {
    for (const Breakage& breakage : kBreakages) {
        SCOPED_TRACE(breakage.name);
        StoreTempDir dir;
        {
            Store store(dir.save());
            // 200 values of 40 characters take at least 8000 bytes, so the table fills more than
            // one page and the noise in the second hits real content. This is also the only
            // opening before the damage and it finds no rows, so there is no backup and the game
            // starts empty.
            for (int i = 0; i < 200; ++i) {
                store.setString("key" + std::to_string(i), std::string(40, 'v'));
            }
        }
        breakage.breakFile(dir.save());
        // Taken after the damage, because the file moved aside must equal the broken save and not
        // the good one.
        const std::string broken = fileBytes(dir.save());

        testing::internal::CaptureStderr();
        {
            Store store(dir.save());
            std::string log = testing::internal::GetCapturedStderr();
            EXPECT_TRUE(store.snapshot().empty());
            auto aside = movedAside(dir);
            ASSERT_EQ(aside.size(), 1u) << log;
            EXPECT_EQ(fileBytes(aside[0]), broken) << "moved, never changed";
            EXPECT_NE(log.find(aside[0].string()), std::string::npos) << log;
            // The place must be usable again at once: a new save grows where the broken one stood,
            // and holds only what was set since.
            store.setInt("fresh", 1);
            EXPECT_TRUE(store.commitNow());
        }
        EXPECT_EQ(Store(dir.save()).snapshot(),
                  (std::map<std::string, Store::StoredValue>{{"fresh", 1}}));
    }
}

TEST(Store, BrokenSavesInTheSameSecondAreAllKept) {
    StoreTempDir dir;
    for (const char* garbage : {"first broken save", "second broken save"}) {
        // The store of the previous turn has closed, so this replaces the new save it left. Both
        // moves can fall within one second, where a name made from the time alone would let the
        // second overwrite the first.
        writeFile(dir.save(), garbage);
        testing::internal::CaptureStderr();
        Store store(dir.save());
        testing::internal::GetCapturedStderr();
    }
    // Contents are compared as a set because a directory is listed in no fixed order.
    std::set<std::string> kept;
    for (const auto& aside : movedAside(dir)) {
        kept.insert(fileBytes(aside));
    }
    EXPECT_EQ(kept, (std::set<std::string>{"first broken save", "second broken save"}));
}

TEST(Store, AFailedCommitKeepsTheValuesAndRetriesAtTheNextFlush) {
    StoreTempDir dir;
    Store store(dir.save());
    RawSave other(dir.save());
    // Takes SQLite's write lock and changes nothing, so the store's commits fail until the COMMIT
    // below lets go of it.
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));

    testing::internal::CaptureStderr();
    store.setInt("coins", 10);
    EXPECT_FALSE(store.commitNow());
    store.setInt("coins", 11);
    store.flush();
    store.endFrame();
    std::string log = testing::internal::GetCapturedStderr();
    // The failed commitNow() and the flushed frame both come while the lock is held, and together
    // they may log one line.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(store.getInt("coins", 0), 11);

    ASSERT_TRUE(other.exec("COMMIT"));
    EXPECT_TRUE(store.commitNow());
    // The retry writes the latest value, 11, and not the 10 of the attempt that failed.
    EXPECT_EQ(other.text("SELECT value FROM store WHERE key = 'coins'"), "11");
}

// Ways a healthy save cannot be used for a while; none of them is damage.
struct Obstacle {
    const char* name;
    bool rollbackJournal;  // the file as the sqlite3 tool leaves it, not yet in WAL
    std::function<std::function<void()>(const std::filesystem::path& save, FaultyVfs& vfs)>
        start;  // puts the obstacle in place; gives back what lifts it
};

const Obstacle kObstacles[] = {
    {"locked by another program", false,
     [](const std::filesystem::path& save, FaultyVfs&) -> std::function<void()> {
         // The function that lifts the obstacle owns this connection, which has to outlive the
         // call that made it. It is held by a shared_ptr because std::function accepts only
         // callables that can be copied.
         auto other = std::make_shared<RawSave>(save);
         other->exec("PRAGMA locking_mode=EXCLUSIVE");
         // The exclusive mode takes hold at the first access to the file, so this read is what
         // locks it.
         other->text("SELECT count(*) FROM store");
         return [other]() mutable { other.reset(); };
     }},
    {"an I/O error on reading", false,
     [](const std::filesystem::path&, FaultyVfs& vfs) -> std::function<void()> {
         vfs.set(FaultyVfs::Fault::ReadIo);
         return [&vfs] { vfs.set(FaultyVfs::Fault::None); };
     }},
    {"a writer holding the write lock", false,
     [](const std::filesystem::path& save, FaultyVfs&) -> std::function<void()> {
         auto other = std::make_shared<RawSave>(save);
         // The same lock as in the failed commit test, but here it is already held when the store
         // opens, so the store refuses the save instead of retrying. Closing the connection rolls
         // the transaction back.
         other->exec("BEGIN IMMEDIATE");
         return [other]() mutable { other.reset(); };
     }},
    {"a read-only file", false,
     [](const std::filesystem::path&, FaultyVfs& vfs) -> std::function<void()> {
         vfs.set(FaultyVfs::Fault::ReadOnly);
         return [&vfs] { vfs.set(FaultyVfs::Fault::None); };
     }},
    {"a full disk", true,
     [](const std::filesystem::path&, FaultyVfs& vfs) -> std::function<void()> {
         vfs.set(FaultyVfs::Fault::WriteFull);
         return [&vfs] { vfs.set(FaultyVfs::Fault::None); };
     }},
};

TEST(Store, ASaveThatCannotBeUsedNowIsLeftByteForByteAndNeverWritten) {
    for (const Obstacle& obstacle : kObstacles) {
        SCOPED_TRACE(obstacle.name);
        StoreTempDir dir;
        {
            Store store(dir.save());
            store.setInt("_tapSubmarine", 5000);
        }
        if (obstacle.rollbackJournal) {
            // A file that is not in WAL has to be switched over at opening. That is a write, and
            // so the opening meets the full disk.
            ASSERT_TRUE(RawSave(dir.save()).exec("PRAGMA journal_mode=DELETE"));
        }
        // Read before the obstacle is in place, so that it is the state of the healthy save that
        // must survive.
        const std::string before = fileBytes(dir.save());
        FaultyVfs vfs;
        auto lift = obstacle.start(dir.save(), vfs);

        testing::internal::CaptureStderr();
        {
            Store store(dir.save());
            EXPECT_FALSE(store.refusal().empty());
            EXPECT_TRUE(store.snapshot().empty());
            // The obstacle goes first, so nothing but the store's own refusal can stop the writes
            // that follow. A refusal lasts as long as the store does, even when its cause is gone.
            lift();
            // The game must not play on, but even so nothing reaches the file.
            store.setInt("_tapSubmarine", 1999);
            EXPECT_FALSE(store.commitNow());
            store.wipe();
        }
        // The store has closed by now, so the byte comparison below also covers the commit that
        // closing would normally make.
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("left untouched"), std::string::npos) << log;
        EXPECT_TRUE(movedAside(dir).empty()) << log;
        EXPECT_EQ(fileBytes(dir.save()), before);
        EXPECT_EQ(Store(dir.save()).getInt("_tapSubmarine", 0), 5000);
    }
}

TEST(Store, AnUnwritablePlaceKeepsTheGameInMemoryUntilItCanSaveWithoutOverwriting) {
    // Once the place is free: either nothing is there, or another save has
    // appeared, whose rows this store never loaded and so never writes over.
    for (const bool anotherSaveAppears : {false, true}) {
        SCOPED_TRACE(anotherSaveAppears ? "another save appears" : "the place becomes free");
        StoreTempDir dir;
        const auto blocker = dir.path() / "saves";
        // A plain file stands where a directory is needed, so save.db cannot be created below it.
        // There is no save to protect here, so unlike a refused store this one may write later.
        writeFile(blocker, "a file where the save directory should be");

        testing::internal::CaptureStderr();
        Store store(blocker / "save.db");
        store.setInt("coins", 5);
        EXPECT_FALSE(store.commitNow());
        std::string log = testing::internal::GetCapturedStderr();
        // The failed opening and the failed commit log one line between them.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_EQ(store.getInt("coins", 0), 5);

        std::filesystem::remove(blocker);
        std::filesystem::create_directories(blocker);
        if (anotherSaveAppears) {
            // This run closes within the statement, so its 900 is in the file before the first
            // store tries again.
            Store(blocker / "save.db").setInt("coins", 900);
        }
        testing::internal::CaptureStderr();
        // With the place free, the retry creates the file and writes 5. With another save there,
        // it returns false, says that one has appeared and leaves the 900 alone.
        EXPECT_EQ(store.commitNow(), !anotherSaveAppears);
        log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find("appeared") != std::string::npos, anotherSaveAppears) << log;
        EXPECT_EQ(RawSave(blocker / "save.db").text("SELECT value FROM store WHERE key = 'coins'"),
                  anotherSaveAppears ? "900" : "5");
    }
}

}  // namespace

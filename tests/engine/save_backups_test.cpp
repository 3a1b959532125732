/*
 * Checks the backups a Store takes of its save: which ones rotation drops, when one is taken, what
 * happens when none can be made, and how an empty or damaged save is replaced by one. Most tests
 * run a real Store in a temporary directory and read the outcome through kiln::listBackups, which
 * lists the newest first. An opening that finds rows copies them before the new run writes, so an
 * opening backup holds what the previous run left. A temporary Store with one setInt call is a
 * whole run: it commits as it is destroyed.
 */
#include "engine/store/save_backups.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/store/save_database.h"
#include "engine/store/store.h"
#include "tests/engine/faulty_vfs.h"
#include "tests/engine/store_test_files.h"

namespace {

using kiln::Backup;
using kiln::Store;
using namespace std::chrono_literals;

// A fixed noon, so ages up to 80 minutes stay on the same day and 24h + 10min falls on the day
// before, at 11:50.
const kiln::WallTime kNow = std::chrono::sys_days{std::chrono::December / 23 / 2026} + 12h;

struct Rotation {
    const char* name;
    std::vector<std::chrono::minutes> ages;  // of the backups, newest first
    std::vector<std::size_t> dropped;        // their places in that list
};

TEST(SaveBackups, TheNewestEightAndOneADayForAWeekAreKept) {
    // In the daily case places 0 to 7 are the newest eight, and 8 is a ninth of the same day. Of
    // yesterday's two, 9 stays and the older 10 goes; six days back, 11 stays and 12 goes; 13 is
    // past the week. A negative age is a backup dated after now, and it is kept.
    const std::vector<Rotation> cases = {
        {"eight", {0min, 10min, 20min, 30min, 40min, 50min, 60min, 70min}, {}},
        {"a ninth pushes out the oldest",
         {0min, 10min, 20min, 30min, 40min, 50min, 60min, 70min, 80min},
         {8}},
        {"daily ones stay behind the newest eight",
         {0min, 10min, 20min, 30min, 40min, 50min, 60min, 70min, 80min, 24h + 0min, 24h + 10min,
          6 * 24h, 6 * 24h + 30min, 7 * 24h + 1min},
         {8, 10, 12, 13}},
        {"a clock set back counts as today", {-2 * 24h, 0min}, {}},
    };
    for (const Rotation& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Backup> backups;
        for (std::size_t i = 0; i < c.ages.size(); ++i) {
            // The path is the backup's place in the list, so the paths that come back can be
            // compared with the places in dropped, order included.
            backups.push_back({std::to_string(i), kNow - c.ages[i]});
        }
        std::vector<std::filesystem::path> expected;
        for (std::size_t i : c.dropped) {
            expected.push_back(std::to_string(i));
        }
        EXPECT_EQ(kiln::backupsToDrop(backups, kNow), expected);
    }
}

// Reads a copy through SaveDatabase and not through a Store, whose opening could itself take a
// backup or write. A failed open or read is reported as a test failure and leaves the map empty or
// incomplete.
std::map<std::string, Store::StoredValue> valuesOf(const std::filesystem::path& file) {
    kiln::SaveDatabase::OpenError openError;
    auto db = kiln::SaveDatabase::openToRead(file, openError);
    EXPECT_TRUE(db) << openError.message;
    kiln::SaveDatabase::Values values;
    std::string error;
    if (db) {
        EXPECT_TRUE(db->readValues(values, error)) << error;
    }
    return values;
}

TEST(SaveBackups, EachOpeningOfASaveWithRowsKeepsAConsistentCopy) {
    StoreTempDir dir;
    { Store(dir.save()).setInt("launches", 0); }
    // Launch 1 copies the 0 written above and launch 10 copies the 9 of the launch before it. That
    // makes ten backups holding 0 to 9, of which rotation keeps 2 to 9.
    for (int launch = 1; launch <= 10; ++launch) {
        Store store(dir.save());
        EXPECT_EQ(valuesOf(store.openingBackup()),
                  (std::map<std::string, Store::StoredValue>{{"launches", launch - 1}}));
        store.setInt("launches", launch);
    }
    auto backups = kiln::listBackups(dir.save());
    ASSERT_EQ(backups.size(), 8U) << "all of today: the newest eight";
    EXPECT_EQ(valuesOf(backups.front().path)["launches"], Store::StoredValue(9));
    EXPECT_EQ(valuesOf(backups.back().path)["launches"], Store::StoredValue(2));
    EXPECT_TRUE(Store(std::filesystem::path(dir.path() / "fresh.db")).openingBackup().empty())
        << "nothing to keep of an empty save";
}

TEST(SaveBackups, HalfMadeCopiesOfARunThatDiedAreClearedAtTheNextBackup) {
    StoreTempDir dir;
    { Store(dir.save()).setInt("coins", 1); }
    const auto backups = dir.path() / "backups";
    for (const char* stale :
         {"save-20261201-000000-000.db.part", "save-20261201-000000-000.db.part-journal"}) {
        std::ofstream(backups / stale) << "half a copy";
    }
    Store store(dir.save());
    ASSERT_FALSE(store.openingBackup().empty());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(backups)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names.size(), 1U) << "the real backup only";
    for (const auto& name : names) {
        EXPECT_TRUE(name.ends_with(".db")) << name;
    }
}

TEST(SaveBackups, TenMinutesOfPlayAndANewRoundEachTakeOne) {
    StoreTempDir dir;
    std::chrono::steady_clock::time_point now{};
    // The store asks this lambda for the time, so moving now stands in for ten minutes of waiting.
    Store store(dir.save(), [&now] { return now; });
    store.setInt("coins", 1);
    store.flush();
    store.endFrame();
    now += 9min;
    store.endFrame();
    // The save was empty when it was opened, so there is no opening backup to count either.
    EXPECT_TRUE(kiln::listBackups(dir.save()).empty());
    now += 1min;
    store.endFrame();
    ASSERT_EQ(kiln::listBackups(dir.save()).size(), 1U);
    now += 10min;
    store.endFrame();
    EXPECT_EQ(kiln::listBackups(dir.save()).size(), 1U) << "nothing changed since the last one";

    store.setInt("coins", 2);
    // No frame ends after the change, so it is the wipe itself that takes this backup, and it has
    // to include the uncommitted 2.
    store.wipe();
    auto backups = kiln::listBackups(dir.save());
    ASSERT_EQ(backups.size(), 2U);
    EXPECT_EQ(valuesOf(backups.front().path)["coins"], Store::StoredValue(2))
        << "the round as it ended, pending changes included";
}

TEST(SaveBackups, ACopyThatFailsSaysSoOnceAndTheGameGoesOn) {
    StoreTempDir dir;
    { Store(dir.save()).setInt("coins", 1); }
    std::ofstream(dir.path() / "backups") << "a file where the folder should be";
    testing::internal::CaptureStderr();
    {
        std::chrono::steady_clock::time_point now{};
        Store store(dir.save(), [&now] { return now; });
        store.setInt("coins", 2);
        store.flush();
        store.endFrame();
        now += 10min;
        store.endFrame();
        EXPECT_TRUE(store.openingBackup().empty());
        store.setInt("coins", 3);
        EXPECT_TRUE(store.commitNow());
    }
    // The opening and the tenth minute both call for a backup, yet one line is logged. The log is
    // taken after the store has closed, so a second complaint from the closing would be counted
    // too.
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("cannot make a backup"), std::string::npos) << log;
    EXPECT_EQ(Store(dir.save()).getInt("coins", 0), 3);
}

TEST(SaveBackups, NoBackupNoWipe) {
    struct Case {
        const char* name;
        void (*block)(const std::filesystem::path& dir, FaultyVfs& vfs);
    };
    const Case cases[] = {
        {"backups/ is a file",
         [](const std::filesystem::path& dir, FaultyVfs&) {
             // The store's opening has already put a backup in this folder, so the folder has to
             // go before a file can take its name.
             std::filesystem::remove_all(dir / "backups");
             std::ofstream(dir / "backups") << "a file where the folder should be";
         }},
        {"a full disk", [](const std::filesystem::path&,
                           FaultyVfs& vfs) { vfs.set(FaultyVfs::Fault::WriteFull); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreTempDir dir;
        { Store(dir.save()).setInt("coins", 1); }
        // Declared before the store because SQLite chooses a connection's VFS when it opens, and
        // so that it is destroyed after the store.
        FaultyVfs vfs;
        Store store(dir.save());
        store.setInt("coins", 2);
        ASSERT_TRUE(store.commitNow());
        c.block(dir.path(), vfs);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.wipe());
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("not wiping"), std::string::npos) << log;
        // The refused wipe must leave the values in memory as they were, not half cleared.
        EXPECT_EQ(store.getInt("coins", 0), 2);
        // This lifts the full disk, but the file in the place of backups/ stays. Ordinary commits
        // have to work in both cases, because only the wipe depends on a backup.
        vfs.set(FaultyVfs::Fault::None);
        store.setInt("coins", 3);
        EXPECT_TRUE(store.commitNow());
        EXPECT_EQ(RawSave(dir.save()).text("SELECT value FROM store WHERE key = 'coins'"), "3");
    }
}

TEST(SaveBackups, AnEmptyFileWhereASaveWasStartsFromTheNewestBackup) {
    for (const bool backups : {true, false}) {
        SCOPED_TRACE(backups ? "with backups" : "without");
        StoreTempDir dir;
        // The first run finds nothing to copy, the second copies coins 1 and the third copies
        // coins 2. The save ends at 3 and the newest backup at 2, which is the value expected
        // below.
        for (int coins = 1; coins <= 3; ++coins) {
            Store(dir.save()).setInt("coins", coins);
        }
        if (!backups) {
            std::filesystem::remove_all(dir.path() / "backups");
        }
        for (const char* file : {"save.db", "save.db-wal", "save.db-shm"}) {
            std::filesystem::remove(dir.path() / file);
        }
        // SQLite takes a file of zero bytes for a valid new database, so no damage check would
        // notice the loss. The backups are what tells a lost save from a first start: without them
        // the store begins at defaults and says nothing of an empty file.
        std::ofstream(dir.save()).close();
        testing::internal::CaptureStderr();
        Store store(dir.save());
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.getInt("coins", 0), backups ? 2 : 0) << log;
        EXPECT_EQ(log.find("starting from the backup") != std::string::npos, backups) << log;
        EXPECT_EQ(log.find("empty") != std::string::npos, backups) << log;
    }
}

// Overwrites the first 100 bytes, which is the whole SQLite header. Opening with in and out keeps
// the rest of the file, where out alone would truncate it.
void garble(const std::filesystem::path& file) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(0);
    f << std::string(100, '\x5a');
}

TEST(SaveBackups, ADamagedSaveStartsFromTheNewestBackupThatPassesItsCheck) {
    struct Case {
        const char* name;
        int backups;        // taken at openings with coins 1, 2, ...
        bool garbleNewest;  // the newest backup is damaged too
        int expected;       // coins after the damaged open; 0 for a fresh start
        const char* says;
    };
    const Case cases[] = {
        {"a good backup", 2, false, 2, "starting from the backup"},
        {"the newest backup damaged too", 2, true, 1, "does not do"},
        {"no good backup", 1, true, 0, "starting from defaults"},
        {"no backup at all", 0, false, 0, "starting from defaults"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreTempDir dir;
        // One run more than the backups wanted, as the first has nothing to copy. With 2 the runs
        // leave coins 3 in the save and backups of 1 and 2, so a good newest backup gives 2 and a
        // garbled one falls back to 1.
        for (int coins = 1; coins <= c.backups + 1; ++coins) {
            Store(dir.save()).setInt("coins", coins);
        }
        if (c.backups == 0) {
            std::filesystem::remove_all(dir.path() / "backups");
        }
        if (c.garbleNewest) {
            garble(kiln::listBackups(dir.save()).front().path);
        }
        garble(dir.save());
        testing::internal::CaptureStderr();
        Store store(dir.save());
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.getInt("coins", 0), c.expected) << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
        EXPECT_NE(log.find("moved it to"), std::string::npos)
            << "the damaged file is kept: " << log;
    }
}

}  // namespace

/*
 * Runs the export, import, list and restore commands against a real save.db in a temporary
 * directory. A test fills the save through a Store, runs a command through the fixture, which
 * keeps its status and printed text, and then reopens the files to see what changed. Status 0
 * stands for a command carried out and 2 for one refused, and a refused import or restore must
 * leave the save's bytes as they were.
 */
#include "app/save_commands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/store/save_backups.h"
#include "engine/store/save_database.h"
#include "engine/store/save_lock.h"
#include "engine/store/store.h"
#include "tests/harness/harness.h"

namespace {

using kiln::Store;
using Values = std::map<std::string, Store::StoredValue>;

// Reads in binary so that two snapshots can be compared byte for byte. A file that cannot be
// opened reads as an empty string.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SaveCommands : public ::testing::Test {
protected:
    milfos::test::TempDir dir;
    std::string out, err;

    std::filesystem::path save() const { return dir.path() / "save.db"; }
    milfos::app::Options options() const {
        milfos::app::Options o;
        o.saveDir = dir.path();
        return o;
    }
    // Each call overwrites out and err, so they describe the latest run only. A result of -1 means
    // the options named no command, which keeps that case apart from the statuses 0 and 2.
    int run(const milfos::app::Options& o) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status = milfos::app::runSaveCommand(o).value_or(-1);
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return status;
    }
    // Replaces the whole content, and the Store closes on return, so each call is an opening of
    // its own. A failed assert leaves only this helper, not the test that called it.
    void put(const Values& values) {
        Store store(save());
        std::string error;
        ASSERT_TRUE(store.replaceAll(values, error)) << error;
    }
    // The temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before the path is handed out.
    std::filesystem::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir.path() / name) << text;
        return dir.path() / name;
    }
};

// Five values of five different types, so the round trip exercises each of them; 1.5e12 is also
// too large for a 32-bit integer.
const Values kPlayed = {{"_tapSubmarine", 5000},
                        {"_stock", 1.5e12},
                        {"bgmOn", true},
                        {"speed", 0.25f},
                        {"name", std::string("Nemo")}};

TEST_F(SaveCommands, ExportThenImportGivesBackTheSameStoreAfterABackupOfTheOneReplaced) {
    put(kPlayed);
    auto o = options();
    o.exportSave = dir.path() / "export.json";
    ASSERT_EQ(run(o), 0) << err;
    EXPECT_NE(out.find("exported 5 keys"), std::string::npos) << out;

    // A different value goes in before the import, so the two stores can be told apart: 1999 must
    // turn up in the backup and 5000 in the save.
    put({{"_tapSubmarine", 1999}});
    o = options();
    o.importSave = dir.path() / "export.json";
    ASSERT_EQ(run(o), 0) << err;
    const auto backups = kiln::listBackups(save());
    ASSERT_FALSE(backups.empty());
    // The list runs newest first, so the front entry is the backup this import made.
    EXPECT_NE(out.find(backups.front().path.string()), std::string::npos) << out;
    kiln::SaveDatabase::OpenError openError;
    auto replaced = kiln::SaveDatabase::openToRead(backups.front().path, openError);
    ASSERT_TRUE(replaced) << openError.message;
    kiln::SaveDatabase::Values values;
    std::string error;
    ASSERT_TRUE(replaced->readValues(values, error)) << error;
    EXPECT_EQ(values, (Values{{"_tapSubmarine", 1999}})) << "the one replaced";
    EXPECT_EQ(Store(save()).snapshot(), kPlayed);
}

TEST_F(SaveCommands, ABadImportLeavesTheSaveAsItWasAndExitsWithTwo) {
    put(kPlayed);
    const std::string before = fileBytes(save());
    // An unfinished document that the rows complete: adding "]}" gives well-formed JSON with no
    // entries, while cut.json breaks off inside a string.
    const std::string head = R"({"format": "milfos-save", "entries": [)";
    // Each file is paired with a fragment of its expected error. The value -1e400 is beyond the
    // range of a double, and /dev/zero never reaches an end, so reading it whole would not finish.
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {write("type.json", head + R"({"key": "_tapSubmarine", "type": "int", "value": "5"}]})"),
         "key '_tapSubmarine'"},
        {write("inf.json", head + R"({"key": "_stock", "type": "double", "value": -1e400}]})"),
         "key '_stock'"},
        {write("cut.json", head + R"({"key": "_stock", "type": "dou)"), "not a whole JSON"},
        {write("text.json", "save me\n"), "not a whole JSON"},
        {dir.path() / "missing.json", "cannot read it"},
        {"/dev/zero", "not a regular file"},
        {write("empty.json", head + "]}"), "holds no entries"},
    };
    for (const auto& [file, says] : cases) {
        auto o = options();
        o.importSave = file;
        EXPECT_EQ(run(o), 2) << file;
        EXPECT_NE(err.find(says), std::string::npos) << err;
        EXPECT_NE(err.find("the save is left as it was"), std::string::npos) << err;
        EXPECT_EQ(fileBytes(save()), before) << file;
    }
}

TEST_F(SaveCommands, BackupsAreListedNewestFirstAndOneCanBeRestored) {
    // The first opening has nothing to back up, so three rounds leave coins 3 in the save and two
    // backups, holding 2 and then 1.
    for (int coins = 1; coins <= 3; ++coins) {
        put({{"coins", coins}});  // each opening backs up the one before
    }
    auto o = options();
    o.listBackups = true;
    ASSERT_EQ(run(o), 0);
    const auto backups = kiln::listBackups(save());
    ASSERT_EQ(backups.size(), 2U);
    EXPECT_NE(out.find(" 1  "), std::string::npos) << out;
    EXPECT_LT(out.find(backups[0].path.string()), out.find(backups[1].path.string())) << out;
    EXPECT_NE(out.find("1 key"), std::string::npos) << out;

    o = options();
    // Numbers count from 1 down the newest-first list, so 2 means backups[1], the one with coins
    // 1.
    o.restoreBackup = 2;
    ASSERT_EQ(run(o), 0) << err;
    EXPECT_EQ(Store(save()).getInt("coins", 0), 1);
    EXPECT_NE(out.find(backups[1].path.string()), std::string::npos) << out;

    // Taken after the successful restore, so the last check covers the three refusals that follow.
    const std::string before = fileBytes(save());
    o.restoreBackup = 99;
    EXPECT_EQ(run(o), 2);
    EXPECT_NE(err.find("there is no backup 99"), std::string::npos) << err;
    bool heldByOther = false;
    std::string error;
    // Stands in for a running game. The lock object stays in scope to the end of the test, so both
    // commands below find the directory taken.
    auto game = kiln::SaveLock::acquire(dir.path(), heldByOther, error);
    ASSERT_TRUE(game) << error;
    o = options();
    o.restoreBackup = 1;
    EXPECT_EQ(run(o), 2);
    EXPECT_NE(err.find("already running"), std::string::npos) << err;
    o = options();
    // This file has no entries to import either, yet the complaint expected is about the lock,
    // which therefore comes first.
    o.importSave = write("any.json", "{}");
    EXPECT_EQ(run(o), 2);
    EXPECT_NE(err.find("already running"), std::string::npos) << err;
    EXPECT_EQ(fileBytes(save()), before);
}

TEST_F(SaveCommands, NoSaveNoExportAndNoCommandNoStatus) {
    auto o = options();
    o.exportSave = dir.path() / "x.json";
    EXPECT_EQ(run(o), 2);
    EXPECT_NE(err.find("there is no save"), std::string::npos) << err;
    // Called directly because run() would turn the empty result into -1.
    EXPECT_FALSE(milfos::app::runSaveCommand(options()));
}

}  // namespace

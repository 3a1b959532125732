/*
 * Checks what survives when a new round starts: a played game is saved, the save is wiped through
 * the function passed in, and only round marks and settings may remain. The tests compare the
 * store's key names as well as the values read back, because a leftover key could otherwise hide
 * behind a default. The last test repeats this on disk and reopens the directory with a second
 * harness.
 */
#include "core/new_round.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/save_data.h"
#include "platform/save_wipe.h"
#include "tests/harness/harness.h"

namespace {

// Collects only the names, so a comparison shows both missing keys and keys that should have been
// wiped.
std::set<std::string> keys(const kiln::Store& store) {
    std::set<std::string> names;
    for (const auto& [name, value] : store.snapshot()) {
        names.insert(name);
    }
    return names;
}

// Writes a spread of progress, item and flag keys but none of the three settings, which leaves
// each test to choose whether those are set.
void playARound() {
    save::write(save::chinsuko, 5e9);
    save::write(save::productRate, 1234.5);
    save::write(save::factoryCount(3), 40);
    save::write(save::itemField(save::ItemField::soldOut, 9, "false"), "true");
    save::write(save::ending, true);
    save::write(save::popUpDoneFlg, 1);
    save::write(save::collectionOn(2), "true");
    save::write(save::controllerIndex("Interstitial"), 2);
    save::flush();
}

class NewRound : public ::testing::Test {
protected:
    milfos::test::Harness harness;
};

TEST_F(NewRound, KeepsOnlyTheRoundMarksAndTheSettings) {
    playARound();
    save::write(save::bgmOn, false);
    save::write(save::seOn, true);
    save::write(save::localNotificationFlg, false);

    startNewRound(wipeSaveData);

    const std::set<std::string> expected{"tutorialConditions",
                                         "_tutorialSubMarinTapCount",
                                         "_timeSpeed",
                                         "_gameRound",
                                         "_bgmOn",
                                         "_seOn",
                                         "localNotificationFlg"};
    EXPECT_EQ(keys(harness.store()), expected);
    EXPECT_EQ(save::read(save::tutorialConditions), 6);
    EXPECT_EQ(save::read(save::tutorialSubMarinTapCount), 15);
    EXPECT_EQ(save::read(save::timeSpeed), 10);
    EXPECT_EQ(save::read(save::gameRound), 2);
    EXPECT_FALSE(save::read(save::bgmOn));
    EXPECT_TRUE(save::read(save::seOn));
    EXPECT_FALSE(save::read(save::localNotificationFlg));
    // The key set above shows that these last three keys are gone, so the reads give defaults.
    EXPECT_EQ(save::read(save::chinsuko), 0.0);
    EXPECT_EQ(save::read(save::factoryCount(3)), 0);
    EXPECT_FALSE(save::read(save::ending));
}

TEST_F(NewRound, UnsetSettingsAreWrittenAsTheirDefaults) {
    playARound();
    startNewRound(wipeSaveData);
    // Four round marks plus the three settings, written even though the player never set them.
    EXPECT_EQ(harness.store().snapshot().size(), 7u);
    EXPECT_TRUE(save::read(save::bgmOn));
    EXPECT_TRUE(save::read(save::localNotificationFlg));
}

TEST(NewRoundOnDisk, LeavesOnlySevenKeysInTheFile) {
    // Declared before both harnesses, so it outlives them and the second one finds the first one's
    // save.
    milfos::test::TempDir dir;
    milfos::test::Harness::Options options;
    options.saveDir = dir.path();
    {
        milfos::test::Harness onDisk(options);
        playARound();
        save::write(save::seOn, false);
        // The engine is shut down before the wipe, so the new round's keys have to reach the file
        // without it.
        onDisk.engine().shutdown();
        startNewRound(wipeSaveData);
    }
    milfos::test::Harness reopened(options);
    EXPECT_EQ(reopened.store().snapshot().size(), 7u);
    EXPECT_FALSE(save::read(save::seOn));
    EXPECT_EQ(save::read(save::gameRound), 2);
}

}  // namespace

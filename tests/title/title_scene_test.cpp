/*
 * Plays the title scene through the harness with taps, keys and stepped time, and checks what each
 * save makes it show and where each press leads. The cases write the save first and open the title
 * afterwards, because the scene picks its state from what it finds. They then step past the
 * splash, which swallows input, and after a press that leaves the title they step through the fade
 * before looking at the new scene. The fixture's cases work on one harness and its store, while
 * the table cases build a new harness for each row so that no key carries over.
 */
#include "game/title/title_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "core/save_data.h"
#include "engine/director/director.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/store/store.h"
#include "game/main/main_game.h"
#include "game/main/tutorial.h"
#include "host/host_classes.h"
#include "tests/harness/harness.h"
#include "tests/harness/host_calls.h"

namespace {

using milfos::test::Harness;
using Tracks = std::vector<std::string>;

// The signature is in JNI notation: no arguments and no result, which is why the fake below can
// answer with an empty Answer.
const host::MethodName kResetSaveData{host::classes::utilImpl, "resetsavedata", "()V"};

class Title : public ::testing::Test {
protected:
    // The step after run() lets one frame pass before a case looks for nodes or sounds.
    void open() {
        harness.run(TitleScene::createScene());
        harness.step();
    }
    // Past the splash, which ignores every input.
    void pastSplash() { harness.stepSeconds(TitleScene::kSplashSeconds + 0.05); }
    // Null when there is no scene, when it is empty, or when its first child is of another type,
    // so a case can use it to ask whether the title is still running.
    TitleScene* title() {
        if (harness.scene() == nullptr || harness.scene()->getChildren().empty()) {
            return nullptr;
        }
        // This relies on the title's layer being the first child of its scene.
        return dynamic_cast<TitleScene*>(harness.scene()->getChildren().front().get());
    }
    // The scene is dereferenced unchecked, so a scene must already be running.
    MainGame* mainGame() { return MainGame::of(*harness.scene()); }
    // The scene the title has left for, once its fade is over.
    void waitForFade() { harness.stepSeconds(TitleScene::kFadeSeconds + 0.1); }
    // The player has seen the first round's ending.
    void firstEndingSeen() {
        // An ending seen while no round is written counts as round one, which brings up the two
        // buttons instead of tap to start. The tutorial value 6 lies past its last step, 4, so
        // Continue leads to the main game and not back into the tutorial.
        save::write(save::ending, true);
        save::write(save::openningDoneFlg, 1);
        save::write(save::tutorialConditions, 6);
    }
    // EXPECT is used because GoogleTest's ASSERT macros return without a value and so cannot stand
    // in a function that returns one.
    kiln::Button* button(const std::string& name) {
        auto* found = dynamic_cast<kiln::Button*>(harness.find(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The keys of the save, less the ad placements' rotation ("..._idx"),
    // which the new round's scene writes as it sets its ads up.
    std::set<std::string> keys() {
        std::set<std::string> names;
        for (const auto& entry : harness.store().snapshot()) {
            if (!entry.first.ends_with("_idx")) {
                names.insert(entry.first);
            }
        }
        return names;
    }

    // Declared before the harness, so it is constructed first and destroyed last, and outlives
    // everything the harness runs.
    milfos::test::HostCalls calls;
    Harness harness;
};

TEST_F(Title, TheSplashHidesEveryInputForThreeSecondsAndTheJingleComesAtTwo) {
    save::write(save::seOn, false);  // the jingle plays whatever the settings
    open();
    ASSERT_NE(harness.find("splash"), nullptr);
    // The two checks at about 1.9 and 2.1 seconds close in on the jingle's start from both sides.
    harness.stepSeconds(1.9);
    EXPECT_TRUE(harness.audio().filesOf("playEffect").empty());
    harness.stepSeconds(0.2);
    EXPECT_EQ(harness.audio().filesOf("playEffect"), Tracks{"title03.ogg"});

    harness.stepSeconds(0.8);  // 2.9 s
    harness.tapAt({360, 640});
    // From 2.9 s this runs beyond the end of the splash at 3 s and lasts longer than a fade, so a
    // tap that had been taken, at once or on the splash's last frames, would show.
    harness.stepSeconds(TitleScene::kFadeSeconds + 0.2);
    EXPECT_NE(title(), nullptr) << "a tap under the splash starts nothing";
    EXPECT_EQ(harness.find("splash"), nullptr);
    // The same spot is tapped again, which shows that the splash was what stopped the first tap.
    harness.tapAt({360, 640});
    waitForFade();
    EXPECT_NE(mainGame(), nullptr);
}

// Asked for as the title is built, under the splash, whichever state it shows.
TEST_F(Title, TheBottomBannerIsAskedForOnceAsTheTitleOpens) {
    // The tap-to-start pass has to come first: the values firstEndingSeen() writes stay in the
    // shared store for the rest of the case.
    for (bool endingSeen : {false, true}) {
        SCOPED_TRACE(endingSeen ? "continue or next round" : "tap to start");
        if (endingSeen) {
            firstEndingSeen();
        }
        // Drops the calls of the previous pass, so the count of one belongs to this opening alone.
        calls.forget();
        open();
        EXPECT_EQ(calls.of("showBottom").size(), 1u);
        pastSplash();
        EXPECT_EQ(calls.of("showBottom").size(), 1u) << "and not again";
    }
}

TEST_F(Title, ButtonsUnderTheSplashDoNothing) {
    firstEndingSeen();
    open();
    harness.stepSeconds(2.5);
    for (const char* button : {"TitleContinueButton", "TitleNextRoundButton"}) {
        // The tap must report success, so the buttons already exist under the splash and it is
        // their action that is held back.
        ASSERT_TRUE(harness.tap(button)) << button;
    }
    EXPECT_EQ(harness.find("Dialog"), nullptr);
    harness.stepSeconds(1.2);
    EXPECT_NE(title(), nullptr);
}

// What the title shows for the save it finds, and where a tap leads.
TEST(TitleStates, TheSaveChoosesTheTitleStateAndTheNextScene) {
    struct Case {
        const char* name;
        std::map<std::string, int> ints;
        bool ending;
        bool tapToStart;
        int timeSpeed;  // 0: not written
    };
    // The buttons need both an ending seen and round one; in round two the ending no longer
    // matters, as the fourth row shows. Tap to start also writes the time speed, 1 in round one
    // and 10 in round two, while the state with the buttons leaves it unwritten.
    const Case cases[] = {
        {"fresh install", {}, false, true, 1},
        {"tutorial done", {{"tutorialConditions", 5}, {"openningDoneFlg", 1}}, false, true, 1},
        {"round 2", {{"_gameRound", 2}, {"tutorialConditions", 6}}, false, true, 10},
        {"round 2 after its ending",
         {{"_gameRound", 2}, {"tutorialConditions", 6}},
         true,
         true,
         10},
        {"round 1 ending seen", {{"tutorialConditions", 6}}, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness fresh;
        for (const auto& [key, value] : c.ints) {
            // The values go in by their raw key names, before the scene is created and reads them.
            fresh.store().setInt(key, value);
        }
        fresh.store().setBool(save::ending.name, c.ending);
        fresh.run(TitleScene::createScene());
        fresh.step();
        EXPECT_EQ(fresh.find("tapToStart") != nullptr, c.tapToStart);
        EXPECT_EQ(fresh.find("TitleContinueButton") != nullptr, !c.tapToStart);
        EXPECT_EQ(fresh.find("TitleNextRoundButton") != nullptr, !c.tapToStart);
        // Presence is checked apart from the value, since getInt with a default of 0 could not
        // tell a missing key from a stored 0.
        EXPECT_EQ(fresh.store().contains(save::timeSpeed.name), c.timeSpeed != 0);
        if (c.timeSpeed != 0) {
            EXPECT_EQ(fresh.store().getInt(save::timeSpeed.name, 0), c.timeSpeed);
        }
    }
}

// Up to step 4 of the tutorial a tap resumes it; from 5 on the main game opens.
TEST(TitleStates, TheTapOpensTheTutorialUntilItIsDone) {
    // The values 4 and 5 stand on either side of the border between tutorial and main game.
    for (int conditions : {0, 4, 5, 6}) {
        Harness fresh;
        fresh.store().setInt(save::tutorialConditions.name, conditions);
        fresh.store().setInt(save::openningDoneFlg.name, 1);
        fresh.run(TitleScene::createScene());
        fresh.stepSeconds(TitleScene::kSplashSeconds + 0.05);
        fresh.tapAt({100, 100});
        fresh.tapAt({100, 100});  // a second tap during the fade is not taken
        fresh.stepSeconds(TitleScene::kFadeSeconds + 0.1);
        EXPECT_FALSE(fresh.engine().director().isInTransition()) << conditions;
        ASSERT_NE(MainGame::of(*fresh.scene()), nullptr) << conditions;
        kiln::Node* layer = fresh.scene()->getChildByTag(MainGame::kTag);
        // MainGame::of finds a layer in both outcomes, so only the type of the layer under the tag
        // tells them apart: a Tutorial for 0 and 4, none for 5 and 6.
        EXPECT_EQ(dynamic_cast<Tutorial*>(layer) != nullptr, conditions <= 4) << conditions;
    }
}

TEST_F(Title, ContinueSoundsAndOpensTheMainGame) {
    firstEndingSeen();
    open();
    pastSplash();
    // The jingle was logged during the splash; without this it would stand in the list ahead of
    // the button's sound.
    harness.audio().clearLog();
    ASSERT_TRUE(harness.tap("TitleContinueButton"));
    EXPECT_EQ(harness.audio().filesOf("playEffect"), Tracks{"menubtn.ogg"});
    waitForFade();
    EXPECT_NE(mainGame(), nullptr);
    EXPECT_TRUE(save::read(save::ending));
}

TEST_F(Title, TheDialogSaysItsTextsAndOneYesChangesNothing) {
    firstEndingSeen();
    open();
    pastSplash();
    // Taken before the dialog opens, so the later comparison covers opening it as well as the
    // first Yes.
    const auto before = harness.store().snapshot();
    harness.audio().clearLog();
    ASSERT_TRUE(harness.tap("TitleNextRoundButton"));
    EXPECT_EQ(harness.audio().filesOf("playEffect"), Tracks{"popup2.ogg"});
    ASSERT_NE(title()->getDialog(), nullptr);
    // A missing label reads as "(none)" and fails the comparison instead of dereferencing null.
    auto text = [&](const char* name) {
        auto* label = dynamic_cast<kiln::Label*>(harness.find(name));
        return label ? label->getString() : std::string("(none)");
    };
    EXPECT_EQ(text("ConfirmLabel1"),
              "2周目をプレイするとこれまでのデータは消去され\n新たなゲームが開始されます。\n"
              "1周目よりも早くゲームを進めることができ、\n新たなお話が展開するかも…？\n\n");
    EXPECT_EQ(text("ConfirmLabel2"), "2周目にチャレンジしますか？");
    // The buttons under the dialog are off while it is open.
    EXPECT_FALSE(button("TitleContinueButton")->isTouchEnabled());

    ASSERT_TRUE(harness.tap("YesButton"));
    // The step counts the Yes presses: 0 when the dialog opens, 1 once the last warning shows.
    // Only the next Yes wipes.
    EXPECT_EQ(title()->getConfirmStep(), 1);
    EXPECT_FALSE(harness.find("ConfirmLabel1")->isVisible());
    EXPECT_FALSE(harness.find("ConfirmLabel2")->isVisible());
    EXPECT_EQ(text("ConfirmLabel3"),
              "1周目にプレイしたデータは消去されます。\n本当に2周目を開始してもよろしいですか？");
    EXPECT_EQ(harness.store().snapshot(), before);
    EXPECT_TRUE(calls.of("resetsavedata").empty());
}

// No, the close and the back key leave either step for the two buttons
// again; No sounds, the back key does as the close does.
TEST_F(Title, NoCloseAndTheBackKeyGoBackFromEitherStep) {
    firstEndingSeen();
    open();
    pastSplash();
    const std::pair<const char*, Tracks> ways[] = {
        {"NoButton", {"menubtn.ogg"}}, {"DialogCloseButton", {}}, {"the back key", {}}};
    // All six passes run on the same open title, so each one also shows that the way out before it
    // left the buttons working.
    for (const auto& [way, sounds] : ways) {
        for (int yesPresses : {0, 1}) {
            SCOPED_TRACE(std::string(way) + " after " + std::to_string(yesPresses));
            ASSERT_TRUE(harness.tap("TitleNextRoundButton"));
            for (int n = 0; n < yesPresses; ++n) {
                ASSERT_TRUE(harness.tap("YesButton"));
            }
            // Clears the sounds of opening the dialog and of any Yes, leaving just those of the
            // way out.
            harness.audio().clearLog();
            if (std::string(way) == "the back key") {
                // The key is only queued here; the step that follows delivers it.
                harness.engine().director().queueKey(kiln::Key::Back);
                harness.step();
            } else {
                ASSERT_TRUE(harness.tap(way));
            }
            EXPECT_EQ(harness.audio().filesOf("playEffect"), sounds);
            EXPECT_EQ(harness.find("Dialog"), nullptr);
            EXPECT_EQ(title()->getDialog(), nullptr);
            // Were the step to stay at 1, the first Yes of the next dialog would count as the
            // second and start the wipe.
            EXPECT_EQ(title()->getConfirmStep(), 0);
            EXPECT_TRUE(button("TitleNextRoundButton")->isTouchEnabled());
        }
    }
    EXPECT_TRUE(save::read(save::ending));
}

TEST_F(Title, TheSecondYesStartsRoundTwoKeepingTheSettings) {
    // Gives the host's method an answer, so the wipe runs without the error that the next case
    // provokes.
    calls.fake(kResetSaveData, [](host::Args) { return host::Answer{}; });
    firstEndingSeen();
    save::write(save::chinsuko, 5e12);
    // Both settings are set to false, against the true that the unwritten sound setting reads as,
    // so a reset to defaults would be noticed.
    save::write(save::bgmOn, false);
    save::write(save::localNotificationFlg, false);
    save::flush();
    open();
    pastSplash();
    ASSERT_TRUE(harness.tap("TitleNextRoundButton"));
    ASSERT_TRUE(harness.tap("YesButton"));
    ASSERT_TRUE(harness.tap("YesButton"));
    EXPECT_EQ(calls.of("resetsavedata").size(), 1u);
    const std::set<std::string> seven{"tutorialConditions",
                                      "_tutorialSubMarinTapCount",
                                      "_timeSpeed",
                                      "_gameRound",
                                      "_bgmOn",
                                      "_seOn",
                                      "localNotificationFlg"};
    // Compared right after the press, before the fade ends. The stock, the ending and the
    // opening's flag must be gone.
    EXPECT_EQ(keys(), seven);
    EXPECT_FALSE(save::read(save::bgmOn));
    // Never written by this case, yet among the seven keys: the new round stores it as true.
    EXPECT_TRUE(save::read(save::seOn));
    EXPECT_FALSE(save::read(save::localNotificationFlg));
    EXPECT_EQ(save::read(save::gameRound), 2);
    EXPECT_EQ(save::read(save::timeSpeed), 10);
    waitForFade();
    EXPECT_NE(mainGame(), nullptr);
}

// No fake is set for the host's reset here, so the call fails; the error is printed and the wipe
// still ends with the same seven keys.
TEST_F(Title, AWipeWithoutTheHostsMethodSaysSoAndGoesOn) {
    firstEndingSeen();
    open();
    pastSplash();
    ASSERT_TRUE(harness.tap("TitleNextRoundButton"));
    ASSERT_TRUE(harness.tap("YesButton"));
    // Captured around the second Yes alone, so nothing printed earlier can satisfy the search.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(harness.tap("YesButton"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("ネイティブエラー"), std::string::npos) << said;
    EXPECT_EQ(keys().size(), 7u);
    waitForFade();
    EXPECT_NE(mainGame(), nullptr);
}

TEST(TitleOnDisk, ASecondRoundThatCannotBeBackedUpLeavesTheFirstAsItWas) {
    // Declared before the harness, so the folder is removed only after the harness that uses it is
    // gone.
    milfos::test::TempDir dir;
    Harness::Options options;
    options.saveDir = dir.path();
    Harness harness(options);
    save::write(save::ending, true);
    save::write(save::openningDoneFlg, 1);
    save::write(save::tutorialConditions, 6);
    save::write(save::chinsuko, 5e12);
    save::flush();
    harness.step();
    // The folder has to go first, because a file cannot be opened for writing under the name of an
    // existing directory. With a plain file in its place no backup can be written inside it.
    std::filesystem::remove_all(dir.path() / "backups");
    std::ofstream(dir.path() / "backups") << "a file where the folder should be";

    harness.run(TitleScene::createScene());
    harness.stepSeconds(TitleScene::kSplashSeconds + 0.05);
    ASSERT_TRUE(harness.tap("TitleNextRoundButton"));
    ASSERT_TRUE(harness.tap("YesButton"));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(harness.tap("YesButton"));
    harness.stepSeconds(TitleScene::kFadeSeconds + 0.1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("not wiping"), std::string::npos) << said;
    EXPECT_EQ(harness.find("Dialog"), nullptr) << "the dialog closes";
    EXPECT_NE(harness.find("TitleNextRoundButton"), nullptr) << "the title stays";
    EXPECT_EQ(save::read(save::chinsuko), 5e12);
    EXPECT_EQ(save::read(save::gameRound), 1);
    // The engine is shut down before the database is opened a second time, so the last two checks
    // read what is on disk and not the values held in memory.
    harness.engine().shutdown();
    kiln::Store reopened(dir.path() / "save.db");
    EXPECT_EQ(reopened.getDouble("_chinsuko", 0), 5e12);
    EXPECT_TRUE(reopened.getBool("_ending", false));
}

}  // namespace

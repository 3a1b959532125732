/*
 * Drives the main scene through events, taps and saved values, and reads the outcome from the
 * audio log and from the nodes in the menu. An event about music only changes what is wanted; the
 * track itself changes at a later check, so these tests step five frames before they look at the
 * log. The menu tests mostly see their result at once, as taps and events act on the nodes
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

#include "core/game_events.h"
#include "engine/audio/audio.h"
#include "engine/scene/scroll_view.h"
#include "tests/main/main_game_fixture.h"

namespace {

using milfos::test::MainGameFixture;
using Tracks = std::vector<std::string>;

class Music : public MainGameFixture {
protected:
    // The files come in the order they were started, and a track started twice is listed twice, so
    // comparing whole lists also catches needless restarts.
    Tracks played() { return harness.audio().filesOf("playBackgroundMusic"); }
};

TEST_F(Music, FirstCheckStartsTheNormalTrackOnce) {
    start();
    EXPECT_EQ(
        harness.audio().filesOf("preloadBackgroundMusic"),
        (Tracks{"battleBGM.ogg", "nomalBGM.ogg", "noteBGM.ogg", "talkBGM.ogg", "talkBGM2.ogg"}));
    // start() has already run one frame: four more make five, and the single step below is the
    // sixth. The 120 frames after that cover many more checks, none of which may start the track
    // again.
    harness.step(4);
    EXPECT_TRUE(played().empty()) << "the check runs on the sixth frame";
    harness.step(1);
    EXPECT_EQ(played(), Tracks{"nomalBGM.ogg"});
    harness.step(120);
    EXPECT_EQ(played(), Tracks{"nomalBGM.ogg"});
}

// The kind is the number sent with the talk event; 0 stands for no talk and is sent by the test
// itself.
struct TalkCase {
    int kind;
    const char* track;
};

class TalkMusic : public Music, public ::testing::WithParamInterface<TalkCase> {};

// Each change gets its own five frames. Without them two changes would fall into one check, and
// only the last would be heard.
TEST_P(TalkMusic, TalkKindPicksTheTrackAndClosingGoesBackToNormal) {
    start();
    harness.step(5);
    game_event::send(game_event::talkBgmFlagChange, GetParam().kind);
    harness.step(5);
    EXPECT_EQ(played(), (Tracks{"nomalBGM.ogg", GetParam().track}));
    game_event::send(game_event::talkBgmFlagChange, 0);
    harness.step(5);
    EXPECT_EQ(played(), (Tracks{"nomalBGM.ogg", GetParam().track, "nomalBGM.ogg"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TalkMusic,
                         ::testing::Values(TalkCase{1, "talkBGM.ogg"},
                                           TalkCase{2, "talkBGM2.ogg"}));

TEST_F(Music, NoteAndOpeningTracks) {
    start();
    harness.step(5);
    game_event::send(game_event::noteBgmFlagChange, true);
    harness.step(5);
    // No frame runs between these two events, so the check sees only the opening flag and the
    // normal track is not played in between. The opening shares talkBGM.ogg with talk kind 1.
    game_event::send(game_event::noteBgmFlagChange, false);
    game_event::send(game_event::tutorialBgmFlagChange, true);
    harness.step(5);
    EXPECT_EQ(played(), (Tracks{"nomalBGM.ogg", "noteBGM.ogg", "talkBGM.ogg"}));
}

// The wanted track does not change here; the second entry for the same file is the only sign of
// the restart.
TEST_F(Music, ResetRestartsTheCurrentTrack) {
    start();
    harness.step(5);
    game_event::send(game_event::resetBgmFlag);
    harness.step(5);
    EXPECT_EQ(played(), (Tracks{"nomalBGM.ogg", "nomalBGM.ogg"}));
}

TEST_F(Music, BattleWhileAnInvasionRunsEvenOverATalk) {
    store().setDouble(save::chinsuko.name, 1000);
    start();
    harness.step(5);
    game_event::send(game_event::fromAppShellFormationUkon);  // 28 s of the first 45 s wait
    // The event leaves 45 - 28 = 17 s of waiting, so after 18 s the invasion is running. The talk
    // sent next must add no track, since battle music goes first.
    harness.stepSeconds(18);
    EXPECT_EQ(played(), (Tracks{"nomalBGM.ogg", "battleBGM.ogg"}));
    game_event::send(game_event::talkBgmFlagChange, 1);
    harness.step(10);
    EXPECT_EQ(played(), (Tracks{"nomalBGM.ogg", "battleBGM.ogg"}));
}

TEST_F(Music, NoneWhileMusicIsOff) {
    // Stored before start(), so music is already off at the first check.
    store().setBool(save::bgmOn.name, false);
    start();
    harness.step(60);
    EXPECT_TRUE(played().empty());
}

TEST_F(Music, EndingRequestStoresTheFlag) {
    start();
    game_event::send(game_event::endingOpen);
    EXPECT_TRUE(store().getBool(save::endingOpenFlag.name, false));
    // Cleared after the event, so a track started earlier cannot be mistaken for one that starts
    // during the ending.
    harness.audio().clearLog();
    harness.step(200);
    const auto& log = harness.audio().log();
    const auto silence = std::find_if(
        log.begin(), log.end(), [](const kiln::AudioCall& c) { return c.op == "stopAllEffects"; });
    // Needed before the search below: over an empty range none_of is true, and the test would pass
    // without any silence.
    ASSERT_NE(silence, log.end()) << "the ending silences the game";
    EXPECT_TRUE(std::none_of(silence, log.end(), [](const kiln::AudioCall& c) {
        return c.op == "playBackgroundMusic";
    })) << "and no track starts again";
}

class Menu : public MainGameFixture {};

TEST_F(Menu, HomeScrollsToTheTopAndDoesNothingElse) {
    start();
    kiln::ScrollView& stage = *game->getStage();
    // Taken before the drag, as the position that Home has to return to.
    const float top = stage.getScrollY();
    harness.drag({360, 300}, {360, 900}, 20);
    harness.stepSeconds(2);
    // Proves that the drag really moved the stage; otherwise the return to the top would show
    // nothing.
    ASSERT_GT(stage.getScrollY(), top + 100);

    harness.audio().clearLog();
    // An equal count after the tap means that Home opened no layer and left none behind.
    const std::size_t children = game->getChildrenCount();
    ASSERT_TRUE(harness.tap("homeButton"));
    EXPECT_EQ(harness.audio().filesOf("playEffect"), Tracks{"menubtn.ogg"});
    harness.stepSeconds(1.1);
    EXPECT_FLOAT_EQ(stage.getScrollY(), top);
    EXPECT_EQ(game->getChildrenCount(), children);
}

// Until the share panel exists, the camera only sounds.
TEST_F(Menu, TheCameraSoundsAndOpensNothing) {
    start();
    const std::size_t children = game->getChildrenCount();
    harness.audio().clearLog();
    ASSERT_TRUE(harness.tap("cameraButton"));
    EXPECT_EQ(harness.audio().filesOf("playEffect"), Tracks{"buy.ogg"});
    EXPECT_EQ(game->getChildrenCount(), children);
}

TEST_F(Menu, MarksToggleAndReplace) {
    start();
    // The marks are children of the node that holds the home button, not of the main scene, so
    // they are searched for there.
    kiln::Node* hud = harness.find("homeButton")->getParent();
    game->menuMarkUkon();
    ASSERT_NE(hud->getChildByTag(MainGame::kUkonMarkTag), nullptr);
    game->menuMarkUkon();
    EXPECT_EQ(hud->getChildByTag(MainGame::kUkonMarkTag), nullptr);

    // Unlike the ukon mark, a second call does not remove this one. The children are counted
    // because a search by tag would not reveal a duplicate.
    game->menuMarkCollectionOn();
    game->menuMarkCollectionOn();
    int marks = 0;
    for (const auto& child : hud->getChildren()) {
        marks += child->getTag() == MainGame::kCollectionMarkTag;
    }
    EXPECT_EQ(marks, 1);
    game_event::send(game_event::deleteCollectionNewMark);
    EXPECT_EQ(hud->getChildByTag(MainGame::kCollectionMarkTag), nullptr);
}

TEST_F(Menu, NewCollectedUkonMarkTheMenuAtStart) {
    // The count has to be stored before start(), as no event follows that could set the mark
    // later.
    store().setInt(save::collectionNewCount.name, 2);
    start();
    kiln::Node* hud = harness.find("homeButton")->getParent();
    EXPECT_NE(hud->getChildByTag(MainGame::kCollectionMarkTag), nullptr);
}

// Exactly one listener for each event also rules out a double registration. A listener left behind
// would be called after its scene is gone.
TEST_F(Menu, TheTwelveListenersGoWithTheScene) {
    const char* events[] = {game_event::eventListenerReleaseResource,
                            game_event::fromFactoryBuyButtonPushed,
                            game_event::fromAppShellFormationUkon,
                            game_event::buyItem,
                            game_event::resetBgmFlag,
                            game_event::talkNoteEventFlagChange,
                            game_event::talkBgmFlagChange,
                            game_event::noteBgmFlagChange,
                            game_event::tutorialBgmFlagChange,
                            game_event::endingOpen,
                            game_event::deleteCollectionNewMark,
                            game_event::fromAppShellAdMovieIconHide};
    start();
    kiln::EventDispatcher& dispatcher = harness.engine().events();
    for (const char* event : events) {
        EXPECT_EQ(dispatcher.customListenerCount(event), 1u) << event;
    }
    // The dispatcher belongs to the engine and stays, while the main scene is replaced and
    // released within the two steps. From here on game points to nothing usable.
    harness.engine().director().replaceScene(kiln::Scene::create());
    harness.step(2);
    for (const char* event : events) {
        EXPECT_EQ(dispatcher.customListenerCount(event), 0u) << event;
    }
}

}  // namespace

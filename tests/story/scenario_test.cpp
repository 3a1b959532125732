/*
 * Plays the help pages, the opening and the ending by taps, and checks what they show, what they
 * store and where they lead. The help and the first opening test put a Scenario on the main game's
 * screen stack, while the ending tests start from a harness without a scene. An opening made with
 * 0 closes back to the game, and one made with 1 fades to the ending. From the ending the way goes
 * on through the title to a new main scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/director/director.h"
#include "engine/render/texture.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/ending/ending_scene.h"
#include "game/scenario/scenario.h"
#include "game/title/title_scene.h"
#include "tests/story/story_fixture.h"

namespace milfos::test {
namespace {

class ScenarioScreen : public StoryScreens {
protected:
    bool scenarioOpen() { return screens().find(MainGame::kScenarioTag) != nullptr; }

    // The picture of the help page on show.
    std::string helpPicture() {
        for (int page = 1; page <= 4; ++page) {
            // A page that is not there gives a null node, and the cast of null is null, so the
            // loop moves on. The lowest page present wins, so a lower page already waiting under
            // the one on show would be reported instead. With no page at all the result is empty.
            if (auto* item = dynamic_cast<kiln::MenuItem*>(
                    harness.find("helpPage" + std::to_string(page)))) {
                return dynamic_cast<kiln::Sprite*>(item->getNormalImage())->getTexture()->name();
            }
        }
        return "";
    }
};

TEST_F(ScenarioScreen, TheHelpPagesTakeFourTapsLastPageFirst) {
    open(Scenario::createHelp());
    const char* shown[] = {"scenario/scenario_2_4.png", "scenario/scenario_2_3.png",
                           "scenario/scenario_2_2.png", "scenario/scenario_2_1.png"};
    for (const char* picture : shown) {
        ASSERT_TRUE(scenarioOpen()) << picture;
        EXPECT_EQ(helpPicture(), picture);
        // The same spot each time: three taps turn the page, the fourth closes the help.
        harness.tapAt({360, 630});
    }
    EXPECT_FALSE(scenarioOpen());
    EXPECT_TRUE(screens().empty());
}

TEST_F(ScenarioScreen, TheOpeningStoresBothFlagsBeforeItGoes) {
    // Cleared first, so the 1 found at the close must have been written by this opening.
    store().setInt(save::openningDoneFlg.name, 0);
    Scenario* opening = open(Scenario::createOpening(0));
    EXPECT_EQ(screens().state().music, ScreenMusic::Opening);
    auto* scroll = opening->getChildByTag<kiln::ScrollView>(Scenario::kOpeningScrollTag);
    ASSERT_NE(scroll, nullptr);
    EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().height, 1630);
    // The content is 350 taller than the 1280 view, which makes the scroll position at the top
    // -350.
    EXPECT_FLOAT_EQ(scroll->getScrollY(), 1280 - 1630);  // at its top
    screens().back();                                    // no way out but its button
    EXPECT_TRUE(scenarioOpen());

    // Starts with a value the store would not give, so the test also fails if the event never
    // comes.
    std::pair<int, bool> storedAtClose{-1, false};
    game_event::listen(game_event::tutorialBgmFlagChange, [&](const kiln::EventCustom& e) {
        // Reads the store at the moment the event arrives with false. Reading it after the tap
        // would not show whether the flags were written before or after the event.
        if (!game_event::boolPayload(e)) {
            storedAtClose = {store().getInt(save::openningDoneFlg.name, 0),
                             store().getBool(save::openingEndFlag.name, false)};
        }
    });
    // The button is reached at the end of the scroll, so the view is moved there and given a frame
    // before the tap.
    scroll->jumpToBottom();
    harness.step();
    ASSERT_TRUE(harness.tap("openingNext"));
    EXPECT_FALSE(scenarioOpen());
    EXPECT_EQ(storedAtClose, (std::pair{1, true}));
}

TEST(Opening, ANewGameOpensWithIt) {
    Harness fresh(storyOptions());
    fresh.run(MainGame::createScene());
    fresh.step();
    EXPECT_NE(fresh.find("openingScroll"), nullptr);
    // The music does not start with the first frame but within the next 0.2 seconds.
    EXPECT_EQ(fresh.audio().filesOf("playBackgroundMusic").size(), 0u);
    fresh.stepSeconds(0.2);
    EXPECT_EQ(fresh.audio().filesOf("playBackgroundMusic"),
              std::vector<std::string>{"talkBGM.ogg"});
}

class Ending : public ::testing::Test {
protected:
    Ending() : harness(storyOptions()) {}

    // The round is stored before the scene is created, so the scene can choose by it. Calling this
    // again replaces the ending on show.
    void showEnding(int round) {
        harness.store().setInt(save::gameRound.name, round);
        harness.run(EndingScene::createScene());
        harness.step();
    }

    // Use it only while the ending is on show: a missing node is not checked for and would be
    // dereferenced as null.
    std::string picture() {
        return dynamic_cast<kiln::Sprite*>(harness.find("endingPicture"))->getTexture()->name();
    }

    Harness harness;
};

TEST_F(Ending, ShowsTheRoundsPictureWordsAndButton) {
    const struct {
        int round;
        const char* picture;
        const char* words;
        const char* button;
    } cases[] = {
        {1, "scenario/scenario_ending1.png", "The End...", "scenario/ending1_btn.png"},
        {2, "scenario/scenario_ending2.png", "Congratulations!!", "scenario/ending2_btn.png"},
        {3, "scenario/scenario_ending2.png", "Congratulations!!", "scenario/ending2_btn.png"},
    };
    // Round 1 has its own picture, words and button; rounds 2 and 3 expect the same set, so the
    // second set is not tied to round 2 alone.
    for (const auto& c : cases) {
        showEnding(c.round);
        EXPECT_EQ(picture(), c.picture) << c.round;
        EXPECT_EQ(dynamic_cast<kiln::Label*>(harness.find("endingWords"))->getString(), c.words);
        auto* button = dynamic_cast<kiln::Button*>(harness.find("endingButton"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getRenderer()->getTexture()->name(), c.button);
    }
}

TEST_F(Ending, TheButtonActsOnceAndLeadsBackToTheTitle) {
    // Marks the opening as seen, so continuing from the title leads to the game and not to the
    // opening.
    harness.store().setInt(save::openningDoneFlg.name, 1);
    showEnding(1);
    ASSERT_TRUE(harness.tap("endingButton"));
    // The button can still be tapped while the scene fades. The single sound below shows that the
    // second tap did nothing.
    ASSERT_TRUE(harness.tap("endingButton"));  // during the fade
    EXPECT_TRUE(harness.store().getBool(save::ending.name, false));
    EXPECT_EQ(harness.audio().filesOf("playEffect"), std::vector<std::string>{"menubtn.ogg"});
    harness.stepSeconds(1.1);
    EXPECT_FALSE(harness.engine().director().isInTransition());
    // The title offers the next round now; continuing goes back to the game.
    harness.stepSeconds(TitleScene::kSplashSeconds);
    ASSERT_TRUE(harness.tap("TitleContinueButton"));
    harness.stepSeconds(TitleScene::kFadeSeconds + 0.1);
    ASSERT_NE(harness.scene()->getChildByTag<MainGame>(MainGame::kTag), nullptr);
    // The new main scene hears touches and events again.
    ASSERT_TRUE(harness.tap("submarine"));
    // A count of exactly 1 also shows that the old main scene no longer listens, or the tap could
    // count twice.
    EXPECT_EQ(harness.store().getInt(save::tapSubmarine.name, 0), 1);
}

TEST_F(Ending, TheOpeningInItsOtherModeLeadsToTheEnding) {
    auto scene = kiln::Scene::create();
    harness.run(scene);
    // Added straight to a bare scene, so this mode has to work without the main game or its screen
    // stack.
    scene->addChild(Scenario::createOpening(1));
    harness.step();
    dynamic_cast<kiln::ScrollView*>(harness.find("openingScroll"))->jumpToBottom();
    harness.step();
    ASSERT_TRUE(harness.tap("openingNext"));
    harness.stepSeconds(2.1);
    EXPECT_NE(harness.find("endingScene"), nullptr);
    // This mode leaves the flag alone: a player who only saw the ending has not been marked as
    // past the opening.
    EXPECT_EQ(harness.store().getInt(save::openningDoneFlg.name, 0), 0);
}

TEST_F(Ending, TheMainSceneOpensItOnceTheLastTalkHasBeenRead) {
    harness.store().setInt(save::openningDoneFlg.name, 1);
    harness.run(MainGame::createScene());
    harness.step();
    // The event does not open the ending by itself; the main scene acts on it at its next check,
    // so a full interval is allowed before the fade.
    game_event::send(game_event::endingOpen);
    harness.stepSeconds(3.0 + 2.1);  // the check every 180 frames, then the fade
    EXPECT_NE(harness.find("endingScene"), nullptr);
    // No round was stored in this test, and the ending then shows the picture of round 1.
    EXPECT_EQ(picture(), "scenario/scenario_ending1.png");
}

}  // namespace
}  // namespace milfos::test

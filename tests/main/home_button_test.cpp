#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "engine/scene/scroll_view.h"
#include "game/main/main_game.h"
#include "game/screens/screen_stack.h"
#include "tests/harness/harness.h"
#include "tests/main/main_game_fixture.h"
#include "tests/main/stand_in_screen.h"

// Home closes what is open over the stage and paces the interstitial: one is
// asked for on the first, fourth, seventh... closing, never while an ukon
// invades. The ad manager does nothing yet, so the pacing is read off the
// main scene's counter: it goes back to 1 exactly when an interstitial is
// asked for. Whether an ad then shows is not observable here.

namespace {

using milfos::test::StandInScreen;

class HomeButton : public ::testing::Test {
protected:
    void start() {
        game = milfos::test::runMainGame(harness);
        ASSERT_NE(game, nullptr);
    }

    ScreenStack& screens() { return game->getScreens(); }
    int counter() { return game->getInterstitialCounter(); }
    bool invading() { return game->getStage()->getChildByTag(MainGame::kUkonTag) != nullptr; }

    // Opens the shop from its button and closes it with Home.
    void shopThenHome() {
        ASSERT_TRUE(harness.tap("shopButton"));
        ASSERT_FALSE(screens().empty());
        ASSERT_TRUE(harness.tap("homeButton"));
        ASSERT_TRUE(screens().empty());
    }

    milfos::test::Harness harness;
    MainGame* game = nullptr;
};

TEST_F(HomeButton, EveryOpenScreenClosesAndEachPressPacesOnce) {
    start();
    const std::vector<std::pair<const char*, std::function<void()>>> opened = {
        {"shop", [this] { ASSERT_TRUE(harness.tap("shopButton")); }},
        {"collection", [this] { ASSERT_TRUE(harness.tap("collectionButton")); }},
        {"history",
         [this] {
             screens().push(StandInScreen::create({10, MainGame::kHistoryTag}));
         }},
        {"shop under a history",
         [this] {
             ASSERT_TRUE(harness.tap("shopButton"));
             screens().push(StandInScreen::create({10, MainGame::kHistoryTag}));
         }},
    };
    int closings = 0;
    for (const auto& [what, open] : opened) {
        open();
        ASSERT_FALSE(screens().empty()) << what;
        ASSERT_TRUE(harness.tap("homeButton")) << what;
        ++closings;
        EXPECT_TRUE(screens().empty()) << what;
        for (int tag : {MainGame::kShopTag, MainGame::kCollectionTag, MainGame::kHistoryTag}) {
            EXPECT_EQ(game->getChildByTag(tag), nullptr) << what << ": tag " << tag;
        }
        EXPECT_FALSE(screens().state().adsHidden) << what << ": the overlay ad may show again";
        EXPECT_EQ(counter(), (closings - 1) % 3 + 1) << what;
    }
    ASSERT_TRUE(harness.tap("homeButton"));
    EXPECT_EQ(counter(), (closings - 1) % 3 + 1) << "nothing open: nothing paced";
}

TEST_F(HomeButton, TheInterstitialComesOnTheFirstFourthAndSeventhClosing) {
    start();
    std::vector<int> asked;
    for (int closing = 1; closing <= 9; ++closing) {
        const int before = counter();
        shopThenHome();
        if (counter() == 1 && before != 1) {
            asked.push_back(closing);
        }
    }
    EXPECT_EQ(asked, (std::vector<int>{1, 4, 7}));
}

TEST_F(HomeButton, NoInterstitialWhileAnUkonInvades) {
    save::write(save::chinsuko, 1000.0);
    start();
    for (int closing = 1; closing <= 3; ++closing) {
        shopThenHome();
    }
    ASSERT_EQ(counter(), 3) << "the next closing would ask for one";
    for (int frame = 0; frame < 50 * 60 && !invading(); ++frame) {
        harness.step();
    }
    ASSERT_TRUE(invading());
    shopThenHome();
    EXPECT_EQ(counter(), 3) << "not during the invasion, and the turn is kept";
    shopThenHome();
    EXPECT_EQ(counter(), 3);

    for (int frame = 0; frame < 50 * 60 && invading(); ++frame) {
        harness.step();
    }
    ASSERT_FALSE(invading()) << "the ukon left";
    harness.step(60);
    shopThenHome();
    EXPECT_EQ(counter(), 1) << "the first closing after it asks";
}

}  // namespace

// The "while you were away" card waits until the main game can be seen, and
// its five seconds count from there.
#include "app/away_card.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/save_data.h"
#include "engine/director/director.h"
#include "game/main/tutorial.h"
#include "game/screens/screen_stack.h"
#include "game/shop/item_shop.h"
#include "game/title/title_scene.h"
#include "host/desktop/ad_cards.h"
#include "host/desktop/away_notice.h"
#include "host/desktop/desktop_host.h"
#include "tests/main/main_game_fixture.h"

namespace {

// The card acts only when update is called, so play calls it after each frame, as a running game
// would. Whether it shows is judged by looking for the notice's node by name.
class AwayCardTest : public milfos::test::MainGameFixture {
protected:
    host::DesktopHost desktop{{.headless = true}};
    milfos::app::AwayCard card;

    kiln::Director& director() { return harness.engine().director(); }
    // Frames as a run plays them: the card is looked at after each.
    void play(double seconds) {
        // Turns seconds into whole frames at 60 a second, rounded to the nearest: 0.1 gives 6 and
        // 4.7 gives 282, whatever the floating-point product loses.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            harness.step();
            card.update(director(), desktop);
        }
    }
    bool shown() { return harness.find(host::kAwayNoticeName) != nullptr; }
    // Shown now, for five seconds from now.
    void expectSeenForFiveSeconds() {
        // The checks fall on both sides of the five seconds: 0.1 + 4.7 = 4.8 s in, the notice must
        // still be up, and at 5.1 s it must be gone.
        play(0.1);
        EXPECT_TRUE(shown());
        EXPECT_FALSE(card.waiting());
        play(4.7);
        EXPECT_TRUE(shown()) << "its time counts from when it could be seen";
        play(0.3);
        EXPECT_FALSE(shown());
    }
};

TEST_F(AwayCardTest, AtARelaunchItWaitsThroughTheSplashAndTheTitleForTheGame) {
    harness.run(TitleScene::createScene());
    card.hold({"おかえりなさい、艦長！", "留守にしていた時間　1時間0分"});
    // Two seconds past the splash the title is up, and it stays up until start() leads into the
    // game.
    play(TitleScene::kSplashSeconds + 2);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(card.waiting());
    start();
    expectSeenForFiveSeconds();
}

TEST_F(AwayCardTest, UnderAFullScreenAdOrAScreenItWaitsForItToGo) {
    struct Case {
        const char* what;
        std::function<void()> cover;
        std::function<void()> uncover;
    };
    kiln::Node& overlay = director().getOverlay();
    const Case cases[] = {
        {"a movie",
         [&] {
             overlay.addChild(host::ad_cards::movie(30, {[] {}, [] {}, [] {}}),
                              host::ad_cards::kMovieZ, host::ad_cards::kMovie);
         },
         [&] { overlay.removeChildByName(host::ad_cards::kMovie); }},
        {"an interstitial",
         [&] {
             overlay.addChild(host::ad_cards::interstitial("ad", nullptr),
                              host::ad_cards::kInterstitialZ, host::ad_cards::kInterstitial);
         },
         [&] { overlay.removeChildByName(host::ad_cards::kInterstitial); }},
        {"the shop", [&] { game->getScreens().push(ItemShop::create()); },
         [&] { game->getScreens().closeAll(); }},
        {"the app away", [&] { director().stopAnimation(); }, [&] { director().startAnimation(); }},
    };
    // One game serves all the cases, so each uncover has to undo its cover completely, and the
    // notice of one case is gone before the next is held.
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.cover();
        card.hold({"おかえりなさい、艦長！", "two"});
        // Six seconds are longer than the notice's five, so a clock that ran under the cover would
        // have used them up before uncover.
        play(6);
        EXPECT_FALSE(shown());
        c.uncover();
        expectSeenForFiveSeconds();
    }
}

// Back in the middle of the tutorial, the card shows over the game it leads.
TEST_F(AwayCardTest, InTheTutorialItShowsOverTheGame) {
    save::write(save::openningDoneFlg, 1);
    save::write(save::openingEndFlag, true);
    save::write(save::tutorialConditions, 1);
    save::flush();
    // The tutorial scene is run directly, without start(), and the card has to show within the
    // first 0.1 s.
    harness.run(Tutorial::createScene());
    card.hold({"おかえりなさい、艦長！", "three"});
    expectSeenForFiveSeconds();
}

}  // namespace

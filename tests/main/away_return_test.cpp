// A return from the background while a screen covers the stage: the absence's
// production must stay in the stock whatever is open, and whatever an invader
// destroys afterwards must be taken from that stock, not from an older one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/game_events.h"
#include "core/save_data.h"
#include "engine/scene/scroll_view.h"
#include "game/main/main_game.h"
#include "game/movie/movie_dialogs.h"
#include "game/screens/screen_stack.h"
#include "host/desktop/simulated_ads.h"
#include "shell/app_shell.h"
#include "tests/harness/harness.h"
#include "tests/main/main_game_fixture.h"

namespace {

// Puts the game in the background for ten hours with one screen open, brings it back, and checks
// that the stock holds the absence's gain both at once and a few seconds later. The table of
// covers says how to open each screen and how to tell that it is open, and the test runs every
// cover with and without an invasion. Baselines are read from the save before the clock moves, so
// later changes can be split into gain, production and loss.
constexpr double kAway = 10 * 3600;

struct Cover {
    const char* name;
    int storyCounter;  // 0 offers a talk, 7 a note
    // An ASSERT inside one of these functions ends only that function. The test notices a screen
    // that failed to open through isOpen, which it asserts afterwards.
    std::function<void(milfos::test::Harness&, MainGame&)> open;
    std::function<bool(milfos::test::Harness&, MainGame&)> isOpen;
};

bool onStack(MainGame& game, int tag) {
    return game.getScreens().find(tag) != nullptr;
}

const Cover kCovers[] = {
    {"talk", 0, [](auto& h, auto&) { ASSERT_TRUE(h.tap("talkIcon")); },
     [](auto&, auto& g) { return onStack(g, MainGame::kTalkTag); }},
    {"note", 7, [](auto& h, auto&) { ASSERT_TRUE(h.tap("storyIcon")); },
     [](auto&, auto& g) { return onStack(g, MainGame::kNoteTag); }},
    {"movie", 7,
     [](auto& h, auto& g) {
         // The step between asking and answering lets the dialog come up before its yes button is
         // tapped.
         g.AdMoviePlayConfirm();
         h.step();
         ASSERT_TRUE(h.tap(movie_dialog::kYes));
     },
     [](auto&, auto& g) { return g.isMovieAsked(); }},
    {"shop", 7, [](auto& h, auto&) { ASSERT_TRUE(h.tap("shopButton")); },
     [](auto&, auto& g) { return onStack(g, MainGame::kShopTag); }},
    {"collection", 7, [](auto& h, auto&) { ASSERT_TRUE(h.tap("collectionButton")); },
     [](auto&, auto& g) { return onStack(g, MainGame::kCollectionTag); }},
    {"settings", 7, [](auto& h, auto&) { ASSERT_TRUE(h.tap("settingsButton")); },
     [](auto& h, auto&) { return h.find("config") != nullptr; }},
    {"factory popup", 7,
     [](auto&, auto&) { game_event::send(game_event::fromFactoryBuyButtonPushed, 0); },
     [](auto& h, auto&) { return h.find("factoryPopup") != nullptr; }},
};

TEST(AwayReturn, TheAbsenceStaysInTheStockUnderEveryScreenWithOrWithoutAnInvasion) {
    for (const Cover& cover : kCovers) {
        for (bool invasion : {false, true}) {
            SCOPED_TRACE(std::string(cover.name) + (invasion ? ", invasion under way" : ""));
            // Made anew for each pass of the loop, and destroyed after the desktop host, which is
            // declared later.
            milfos::test::Harness harness;
            host::DesktopHost desktop{{.headless = true}};
            host::SimulatedAdsOptions ads;
            ads.movieSeconds = 600;  // still playing when the player comes back
            host::addSimulatedAds(desktop, ads);
            save::write(save::factoryCount(0), 10);
            save::write(save::shooter, 1);  // repels the one invasion of the absence
            save::write(save::chinsuko, 5000.0);
            save::write(save::grossChinsuko, 1e4);
            save::write(save::scenarioCompleteFlag, cover.storyCounter);
            MainGame* game = milfos::test::runMainGame(harness);
            ASSERT_NE(game, nullptr);
            harness.step(10);  // the first ticks: the rate and the story icons
            if (invasion) {
                // Two offline invasions bring the first wait past due.
                game_event::send(game_event::fromAppShellFormationUkon);
                game_event::send(game_event::fromAppShellFormationUkon);
                harness.step();
                // Without an invader on the stage before the cover opens, the invasion case would
                // be no different from the plain one.
                ASSERT_NE(game->getStage()->getChildByTag(MainGame::kUkonTag), nullptr);
            }
            cover.open(harness, *game);
            harness.step(2);
            ASSERT_TRUE(cover.isOpen(harness, *game));

            AppShell shell;
            shell.applicationDidEnterBackground();
            const double rate = save::read(save::productRate);
            // A rate of 0 would make the expected gain 0, and the checks on it would mean nothing.
            ASSERT_GT(rate, 0);
            const double stock = save::read(save::chinsuko);
            const double gross = save::read(save::grossChinsuko);
            const double destroyed = save::read(save::breakChinsuko);
            harness.advanceClock(kAway);
            shell.applicationWillEnterForeground();
            // The lower of two limits counts. Ten hours are 36000 s, and 2% of that is 720 times
            // the rate, far below the cap of 14400 times the rate, which takes 200 hours to reach.
            const double gain = std::min(kAway * rate * 0.02, rate * 14400);
            EXPECT_DOUBLE_EQ(save::read(save::chinsuko), stock + gain) << "at once";

            // Long enough for an invader to strike after the return.
            harness.stepSeconds(6);
            ASSERT_TRUE(cover.isOpen(harness, *game));
            const double produced = save::read(save::grossChinsuko) - gross;
            const double lost = save::read(save::breakChinsuko) - destroyed;
            // Works both ways: an invasion must have cost something, and without one nothing may
            // be lost.
            EXPECT_EQ(lost > 0, invasion);
            if (game->isStoryOpen()) {
                EXPECT_EQ(produced, 0) << "no production under a story or a movie";
            }
            // The gross was read before the return, so a gain booked there would make produced at
            // least as large as gain.
            EXPECT_LT(produced, gain) << "the absence's gain is not in the gross";
            // Everything must add up. With a stock of 5000, a gain of 720, 6 produced and 100
            // lost, 5626 has to remain; an invader that took from an older stock would leave the
            // gain out.
            EXPECT_NEAR(save::read(save::chinsuko), stock + gain + produced - lost, 1e-6);
            // The running game's own figure must agree with the save as well.
            EXPECT_NEAR(game->getStock(), save::read(save::chinsuko), 1e-6);
            EXPECT_EQ(save::read(save::shooter), 0);
        }
    }
}

}  // namespace

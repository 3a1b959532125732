// The rewarded-movie bonus on the main scene, against the simulated networks.
#include <gtest/gtest.h>

#include <string>

#include "core/game_events.h"
#include "core/save_data.h"
#include "engine/audio/audio.h"
#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "game/main/main_game.h"
#include "game/movie/movie_dialogs.h"
#include "host/desktop/ad_cards.h"
#include "host/desktop/simulated_ads.h"
#include "tests/harness/harness.h"
#include "tests/harness/host_calls.h"
#include "tests/main/main_game_fixture.h"

namespace {

using milfos::test::HostCalls;

// Sets up the harness, the call record and a headless host with simulated ad networks, then starts
// the main scene. Members are built in the order declared and destroyed in reverse, so the harness
// outlives the two that follow it.
struct Bonus {
    milfos::test::Harness harness;
    HostCalls calls;
    host::DesktopHost desktop{{.headless = true}};
    MainGame* game = nullptr;

    // Rate: the stored rate before the first tick; workers: units of the first factory.
    explicit Bonus(host::SimulatedAdsOptions options = {}, double rate = 0, int workers = 0) {
        // The networks and both saved values are in place before the scene is created, so it
        // starts with them and no frame runs on the defaults.
        host::addSimulatedAds(desktop, options);
        save::write(save::productRate, rate);
        save::write(save::factoryCount(0), workers);
        game = milfos::test::runMainGame(harness);
    }
    // Looked up anew on each call because the icon comes and goes during a test; null means that
    // none is floating.
    kiln::Node* icon() { return game->getStage()->getChildByName(MainGame::kMovieIconName); }
    // Up to the first appearance check, and half-way across, clear of an
    // invader on the left.
    void untilIcon() { harness.stepSeconds(game->getMovieIconDelay() + 15); }
    double stock() { return save::read(save::chinsuko); }
    // The stock with what invaders destroyed added back: an invasion goes on
    // destroying while a movie plays.
    double kept() { return stock() + save::read(save::breakChinsuko); }
    double gross() { return save::read(save::grossChinsuko); }
};

// The bonus is the stored rate times 120 seconds: 1000.5 gives 120060 and 0.25 gives 30. A rate of
// 0 still opens the result dialog, with the label "0".
TEST(MovieBonus, TheGrantAddsTwoMinutesOfProductionToTheStockOnly) {
    struct Case {
        double rate;
        double bonus;
        const char* label;
    };
    for (const Case& c : {Case{1000.5, 120060, "120,060"}, Case{0, 0, "0"}, Case{0.25, 30, "30"}}) {
        Bonus f({}, c.rate);
        // Stock and gross are written after the launch, and no frame runs between here and the
        // checks. Production therefore adds nothing, and the sums can be compared exactly.
        save::write(save::chinsuko, 500.0);
        save::write(save::grossChinsuko, 9000.0);
        // Sends the reward event directly, without a movie. The listener runs inside send(), which
        // is why the results can be read without a step.
        game_event::send(game_event::eventListenerReleaseResource);
        EXPECT_DOUBLE_EQ(f.stock(), 500 + c.bonus) << c.rate;
        EXPECT_DOUBLE_EQ(f.gross(), 9000) << "the gross is not increased";
        kiln::Node* dialog = f.game->getChildByName(movie_dialog::kResult);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getLocalZOrder(), 999999);
        // The cast gives null both when no node has this name and when the node is not a label, so
        // the next assertion covers both.
        auto* label = dynamic_cast<kiln::Label*>(f.harness.find(movie_dialog::kBonusLabel));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.label);
        f.harness.step();
        ASSERT_TRUE(f.harness.tap(movie_dialog::kResultClose));
        EXPECT_EQ(f.game->getChildByName(movie_dialog::kResult), nullptr);
    }
}

// Times below count from the first check, which falls due after the delay. The steps stop at -0.5,
// 0.5, 29.5 and 31 s, on either side of the appearance and of the end of the 30 s crossing.
TEST(MovieBonus, TheIconFloatsAcrossInThirtySecondsAndComesBackFiveMinutesLater) {
    Bonus f;
    const float delay = f.game->getMovieIconDelay();
    EXPECT_GE(delay, 30);
    EXPECT_LE(delay, 180);
    f.harness.stepSeconds(delay - 0.5);
    EXPECT_EQ(f.icon(), nullptr);
    f.harness.stepSeconds(1);
    ASSERT_NE(f.icon(), nullptr);
    // The icon has been moving for up to half a second by now, hence the wide tolerance around its
    // starting x.
    EXPECT_NEAR(f.icon()->getPosition().x, -64, 20);
    EXPECT_NEAR(f.icon()->getPosition().y, 2630, 11);
    EXPECT_EQ(f.icon()->getLocalZOrder(), 32) << "over the invader and the submarine";
    f.harness.stepSeconds(29);
    ASSERT_NE(f.icon(), nullptr);
    EXPECT_GT(f.icon()->getPosition().x, 700);
    f.harness.stepSeconds(1.5);
    EXPECT_EQ(f.icon(), nullptr) << "an untapped icon is gone after 30 s";
    EXPECT_EQ(f.game->getMovieIconDelay(), 300);
    // From 31 s this leads to 298.5 s, just before the second check, and the 2 s step below ends
    // at 300.5 s, just after it.
    f.harness.stepSeconds(300 - 31.5 - 1);
    EXPECT_EQ(f.icon(), nullptr);
    f.harness.stepSeconds(2);
    EXPECT_NE(f.icon(), nullptr) << "the next check, 300 s after the first";
}

// The icon floats over what lies on its path, so a tap on it opens the
// question, even over an invader on the left and the submarine on the right.
TEST(MovieBonus, ATapOnTheFloatingIconReachesItOverTheInvaderAndTheSubmarine) {
    Bonus f;
    save::write(save::chinsuko, 1000.0);
    f.harness.stepSeconds(f.game->getMovieIconDelay() + 0.1);
    ASSERT_NE(f.icon(), nullptr);
    // Two offline invasions bring the waiting one past due.
    game_event::send(game_event::fromAppShellFormationUkon);
    game_event::send(game_event::fromAppShellFormationUkon);
    f.harness.step();
    kiln::Node* ukon = f.game->getStage()->getChildByTag(MainGame::kUkonTag);
    ASSERT_NE(ukon, nullptr);
    // The positions are visited from left to right because the icon only moves that way: first
    // over the invader, then over the submarine. One icon serves both taps.
    for (float x : {ukon->getPosition().x + 90, 600.0f}) {
        // The loop also ends if the icon disappears, so a missed position fails at the assertion
        // below and does not step forever.
        while (f.icon() && f.icon()->getPosition().x < x) {
            f.harness.step();
        }
        ASSERT_NE(f.icon(), nullptr) << x;
        // Low on the icon, where the submarine's tap area reaches up.
        f.harness.tapAt(f.icon()->convertToWorldSpace({0, -40}));
        EXPECT_NE(f.game->getChildByName(movie_dialog::kConfirm), nullptr) << x;
        EXPECT_EQ(f.game->getChildByName("animeLayer"), nullptr) << x << ": no beam";
        // The question has to be closed before the second position, or the next check for it would
        // pass on the old dialog.
        ASSERT_TRUE(f.harness.tap(movie_dialog::kNo)) << x;
    }
}

TEST(MovieBonus, NoIconWithoutAMovieAndNoneWhileOneFloats) {
    host::SimulatedAdsOptions none;
    // All four movie networks are switched off in one chained assignment. If one stayed on, it
    // could supply a movie and the icon would appear.
    none.fill.applovinMovie = none.fill.chartboostMovie = none.fill.unityAdsMovie =
        none.fill.adColonyMovie = false;
    Bonus f(none);
    f.untilIcon();
    EXPECT_EQ(f.icon(), nullptr);
    // Only one appearance check falls in this time, so four calls mean one for each network; a
    // repeated poll would give more.
    EXPECT_EQ(f.calls.of("isReady").size(), 4u) << "asked once, each network";
}

TEST(MovieBonus, GoingToTheBackgroundTakesTheIconAway) {
    Bonus f;
    f.untilIcon();
    ASSERT_NE(f.icon(), nullptr);
    // No step follows: the icon must be gone as soon as the event returns.
    game_event::send(game_event::fromAppShellAdMovieIconHide);
    EXPECT_EQ(f.icon(), nullptr);
}

TEST(MovieBonus, NoKeepsEverythingAsItWas) {
    Bonus f;
    f.untilIcon();
    ASSERT_TRUE(f.harness.tap("AdMovieIconButton"));
    ASSERT_NE(f.game->getChildByName(movie_dialog::kConfirm), nullptr);
    ASSERT_TRUE(f.harness.tap(movie_dialog::kNo));
    EXPECT_EQ(f.game->getChildByName(movie_dialog::kConfirm), nullptr);
    EXPECT_NE(f.icon(), nullptr);
    EXPECT_FALSE(f.game->isMovieAsked());
    EXPECT_FALSE(f.game->isStoryOpen());
    // The empty list shows that no network was asked to play anything, which the two flags above
    // could not prove.
    EXPECT_TRUE(f.calls.of("show").empty());
}

// Ten workers are needed here: the saved rate is 0, and without production the bonus would be 0
// and the pause could not be seen.
TEST(MovieBonus, WatchingToTheRewardGrantsExactlyTwoMinutesOnce) {
    host::SimulatedAdsOptions options;
    options.movieSeconds = 3;
    Bonus f(options, 0, 10);
    f.untilIcon();
    ASSERT_TRUE(f.harness.tap("AdMovieIconButton"));
    f.harness.step();
    ASSERT_TRUE(f.harness.tap(movie_dialog::kYes));
    EXPECT_TRUE(f.game->isMovieAsked());
    EXPECT_TRUE(f.game->isStoryOpen());
    EXPECT_EQ(f.icon(), nullptr);
    EXPECT_EQ(f.game->getChildByName(movie_dialog::kConfirm), nullptr);
    // Read only after Yes, when production has stopped, so the same rate holds for the grant
    // further down.
    const double rate = save::read(save::productRate);
    ASSERT_GT(rate, 0);
    const double kept = f.kept();
    const double gross = f.gross();
    // The movie lasts 3 s, so after 3.5 s its reward is earned and the close button can be tapped.
    f.harness.stepSeconds(3.5);
    EXPECT_NEAR(f.kept(), kept, 1e-6) << "production waits during the movie";
    ASSERT_TRUE(f.harness.tap(host::ad_cards::kMovieClose));
    f.harness.stepSeconds(0.45);
    EXPECT_NEAR(f.kept(), kept, 1e-6) << "the grant comes 0.5 s after the close";
    // The 0.45 s before and this 0.1 s make 0.55 s, which brackets the grant at 0.5 s after the
    // close.
    f.harness.stepSeconds(0.1);
    EXPECT_NEAR(f.kept(), kept + rate * 120, 1e-6);
    EXPECT_EQ(f.gross(), gross);
    EXPECT_FALSE(f.game->isMovieAsked());
    EXPECT_FALSE(f.game->isStoryOpen());
    EXPECT_NE(f.game->getChildByName(movie_dialog::kResult), nullptr);
    f.harness.stepSeconds(5);
    EXPECT_GT(f.gross(), gross) << "production runs again";
    // The five seconds of play above would also have brought out a second reward.
    EXPECT_EQ(f.calls.of("callbackAdMovieReward").size(), 1u);
}

TEST(MovieBonus, AMovieSkippedBeforeItsRewardResumesTheGameAndGrantsNothing) {
    Bonus f({}, 0, 10);
    f.untilIcon();
    ASSERT_TRUE(f.harness.tap("AdMovieIconButton"));
    f.harness.step();
    ASSERT_TRUE(f.harness.tap(movie_dialog::kYes));
    // One second in, the reward is not yet earned. Both totals are taken before the skip, so what
    // production adds afterwards shows up in the two alike.
    f.harness.stepSeconds(1);
    const double kept = f.kept();
    const double gross = f.gross();
    ASSERT_TRUE(f.harness.tap(host::ad_cards::kMovieSkip));
    // After a skip both flags fall at once, with no step in between, whereas a watched movie holds
    // them until its grant.
    EXPECT_FALSE(f.game->isMovieAsked());
    EXPECT_FALSE(f.game->isStoryOpen());
    f.harness.stepSeconds(3);
    EXPECT_EQ(f.game->getChildByName(movie_dialog::kResult), nullptr);
    EXPECT_GT(f.gross(), gross) << "production runs again";
    // Production raises stock and gross by the same amount, while a bonus would raise the stock
    // alone. Equal differences therefore rule out a grant of any size.
    EXPECT_NEAR(f.kept() - kept, f.gross() - gross, 1e-6) << "production only, no bonus";
    // The sound paused by the movie's start is back.
    const auto& log = f.harness.audio().log();
    ASSERT_FALSE(log.empty());
    int paused = 0;
    int resumed = 0;
    for (const auto& call : log) {
        // Each comparison counts as 1 or 0. Exactly one of each means that the pause was undone,
        // and not undone twice.
        paused += call.op == "pauseBackgroundMusic";
        resumed += call.op == "resumeBackgroundMusic";
    }
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(resumed, 1);
}

}  // namespace

// The desktop's simulated ad networks: house ads on the overlay that answer
// the game as real networks do.
#include "host/desktop/simulated_ads.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game_events.h"
#include "engine/director/director.h"
#include "engine/scene/button.h"
#include "engine/scene/scene.h"
#include "framework/nimbo_core.h"
#include "host/desktop/ad_cards.h"
#include "platform/ad_manager.h"
#include "tests/harness/harness.h"
#include "tests/harness/host_calls.h"

namespace {

using milfos::test::HostCall;
using milfos::test::HostCalls;

// The setup shared by the tests below: a headless desktop with the simulated ads added, a scene
// with one button, and counters for what reaches the game. Members are built in the order they
// stand here, so harness and call record exist before the desktop host.
struct Simulated {
    milfos::test::Harness harness;
    HostCalls calls;
    host::DesktopHost desktop{{.headless = true}};
    std::shared_ptr<kiln::Scene> scene = kiln::Scene::create();
    int sceneTaps = 0;
    int grants = 0;  // of the movie hub's reward
    kiln::ListenerId grantListener = 0;

    explicit Simulated(host::SimulatedAdsOptions options = {}) {
        // The options are passed on here, so a test has to fill them in before it creates this
        // object. The ads are also in place before a test creates its NimboCore and AdManager.
        host::addSimulatedAds(desktop, options);
        // A button under everything, to see what gets through.
        auto under = kiln::Button::create("icon_bg_home.png");
        under->setName("under");
        // The tests tap this same point to find out whether a touch gets past an ad; sceneTaps
        // counts those that do.
        under->setPosition({360, 640});
        under->addClickEventListener([this](kiln::Node*) { ++sceneTaps; });
        scene->addChild(under);
        harness.run(scene);
        harness.step();
        grantListener = game_event::listen(game_event::eventListenerReleaseResource,
                                           [this](const kiln::EventCustom&) { ++grants; });
    }
    // The listener captures this, so it has to go before the object does; a destructor's body runs
    // before the members are destroyed.
    ~Simulated() { game_event::stopListening(grantListener); }
    kiln::Node& overlay() { return kiln::Engine::get().director().getOverlay(); }
    // A missing node and a hidden one both count as not shown, so the tests hold whether an ad
    // hides its card or removes it.
    bool shows(const std::string& name) {
        kiln::Node* node = overlay().getChildByName(name);
        return node && node->isVisible();
    }
    // Picks the ad callbacks out of the call record and keeps their order, which lets a test
    // compare a whole sequence at once. Other recorded calls are left out.
    std::vector<std::string> callbacks() {
        std::vector<std::string> seen;
        for (const HostCall& call : calls.all()) {
            if (call.method.starts_with("callbackAdMovie") ||
                call.method == "onClosedInterstitial") {
                seen.push_back(call.method);
            }
        }
        return seen;
    }
};

// Counts the node itself too, so a node without children gives 1.
int nodesUnder(const kiln::Node& node) {
    int count = 1;
    for (const auto& child : node.getChildren()) {
        count += nodesUnder(*child);
    }
    return count;
}

TEST(SimulatedAds, TheBannerAndTheNativeCardShowWhereThePlacementsSay) {
    Simulated f;
    nimbo::NimboCore core;
    AdManager ads(1, &core);
    EXPECT_FLOAT_EQ(core.getBannerHeight(), 100);
    EXPECT_FALSE(f.shows(host::ad_cards::kBanner)) << "prepared hidden";
    ads.ShowBanner(1);
    ASSERT_TRUE(f.shows(host::ad_cards::kBanner));
    const kiln::Rect banner = f.overlay().getChildByName(host::ad_cards::kBanner)->getBoundingBox();
    // The banner is 100 high and its top edge may reach y 120 at most; y grows upwards here.
    EXPECT_LE(banner.maxY(), 120) << "under the bottom menu";
    ads.HideBanner();
    EXPECT_FALSE(f.shows(host::ad_cards::kBanner));

    // The native form: one of the two native networks, in the corner from (0, 1080) up.
    for (int i = 0; i < 2; ++i) {
        // Shown twice, because the second call may bring the other network. If it does, the first
        // network's card has to be gone, as the two may not be up together.
        ads.ShowOverlayAd();
        const bool amoad = f.shows("adNativeAmoad");
        const bool nend = f.shows("adNativeNend");
        if (amoad || nend) {
            EXPECT_NE(amoad, nend);
            kiln::Node* card = f.overlay().getChildByName(amoad ? "adNativeAmoad" : "adNativeNend");
            EXPECT_EQ(card->getBoundingBox().minY(), 1080);
            EXPECT_EQ(card->getBoundingBox().minX(), 0);
        }
    }
    ads.HideOverlayAd();
    EXPECT_FALSE(f.shows("adNativeAmoad"));
    EXPECT_FALSE(f.shows("adNativeNend"));
    f.harness.tapAt({360, 640});
    EXPECT_EQ(f.sceneTaps, 1) << "banner and card take no touches away from the game";
}

TEST(SimulatedAds, AnInterstitialBlocksTheGameUntilItsCloseAndReportsTheClose) {
    Simulated f;
    nimbo::NimboCore core;
    AdManager ads(1, &core);
    ads.ShowInterstitial();
    ASSERT_TRUE(f.shows(host::ad_cards::kInterstitial));
    // The same point is tapped again after the close and then counts, so the 0 here is the card's
    // doing and not a tap that missed the button.
    f.harness.tapAt({360, 640});
    EXPECT_EQ(f.sceneTaps, 0) << "nothing under the card is touched";
    ASSERT_TRUE(f.harness.tap(host::ad_cards::kInterstitialClose));
    EXPECT_FALSE(f.shows(host::ad_cards::kInterstitial));
    EXPECT_EQ(f.callbacks(), (std::vector<std::string>{"onClosedInterstitial"}));
    f.harness.tapAt({360, 640});
    EXPECT_EQ(f.sceneTaps, 1);
}

TEST(SimulatedAds, EveryInterstitialNetworkShowsACardAndNothingWithoutFill) {
    using Show = std::function<void(AdManager&, nimbo::NimboCore&)>;
    // Two networks are reached through AdManager and two through a controller of NimboCore, so
    // each entry takes both objects and uses the one it needs.
    const std::vector<std::pair<const char*, Show>> networks = {
        {"admob", [](AdManager& a, nimbo::NimboCore&) { a.ShowInterstitial(); }},
        {"imobile", [](AdManager& a, nimbo::NimboCore&) { a.ShowInterstitialIMobile(); }},
        {"nend", [](AdManager&, nimbo::NimboCore& c) { c.getController("Interstitial2")->show(); }},
        {"five", [](AdManager&, nimbo::NimboCore& c) { c.getController("Interstitial5")->show(); }},
    };
    for (bool filled : {true, false}) {
        for (const auto& [name, show] : networks) {
            host::SimulatedAdsOptions options;
            // All four fills are switched together, so in the false round no other network can
            // step in with a card of its own.
            options.fill.admobInterstitial = options.fill.imobileInterstitial =
                options.fill.nendInterstitial = options.fill.fiveInterstitial = filled;
            // A new setup for each network and round keeps one network's card from being taken for
            // the next one's.
            Simulated f(options);
            nimbo::NimboCore core;
            AdManager ads(1, &core);
            show(ads, core);
            EXPECT_EQ(f.shows(host::ad_cards::kInterstitial), filled) << name;
        }
    }
}

TEST(SimulatedAds, TheOfferWallIsAListWithAClose) {
    Simulated f;
    // The offer wall is opened straight through the registry, by class, method and signature,
    // without AdManager or NimboCore.
    host::Registry::get().call({"jp/co/kavori/nimbobase/adaptors/AdAdcropsAdaptor", "show", "()V"},
                               {});
    ASSERT_TRUE(f.shows(host::ad_cards::kOfferWall));
    ASSERT_TRUE(f.harness.tap(host::ad_cards::kOfferWallClose));
    EXPECT_FALSE(f.shows(host::ad_cards::kOfferWall));
}

TEST(SimulatedAds, AMovieCallsBackStartRewardEndAndCloseInThatOrder) {
    host::SimulatedAdsOptions options;
    options.movieSeconds = 3;
    options.movieReward = 25;
    Simulated f(options);
    nimbo::NimboCore core;
    ASSERT_TRUE(core.isAdMovieReady());
    core.showAdMovie();
    // showAdMovie() returns before any callback is made; the start callback comes with the next
    // step. The movie already counts as running, so no second one is ready.
    EXPECT_TRUE(f.callbacks().empty()) << "nothing is answered inside the game's call";
    EXPECT_FALSE(core.isAdMovieReady()) << "one movie at a time";
    f.harness.step();
    EXPECT_EQ(f.callbacks(), (std::vector<std::string>{"callbackAdMovieStart"}));
    f.harness.tapAt({360, 640});
    EXPECT_EQ(f.sceneTaps, 0);
    // The movie lasts 3 seconds: one step and 2.9 seconds stay short of that, the 0.2 seconds that
    // follow go past it. Until then there is no close button; afterwards it is there and the skip
    // button is gone.
    f.harness.stepSeconds(2.9);
    EXPECT_EQ(f.callbacks().size(), 1u) << "still counting down";
    EXPECT_EQ(f.harness.find(host::ad_cards::kMovieClose), nullptr);
    f.harness.stepSeconds(0.2);
    EXPECT_EQ(core.getRewardAmount(), 25);
    EXPECT_EQ(f.harness.find(host::ad_cards::kMovieSkip), nullptr);
    ASSERT_TRUE(f.harness.tap(host::ad_cards::kMovieClose));
    EXPECT_EQ(f.callbacks(),
              (std::vector<std::string>{"callbackAdMovieStart", "callbackAdMovieReward",
                                        "callbackAdMovieEnd", "callbackAdMovieClose"}));
    EXPECT_EQ(f.calls.of("callbackAdMovieReward")[0].args, (std::vector<HostCall::Arg>{25}));
    // The grant and the card's removal are looked at a second after the close, not in the same
    // moment. One movie must give exactly one grant.
    f.harness.stepSeconds(1);
    EXPECT_EQ(f.grants, 1);
    EXPECT_FALSE(f.shows(host::ad_cards::kMovie));
    EXPECT_TRUE(core.isAdMovieReady());
}

TEST(SimulatedAds, ASkippedMovieClosesWithoutAReward) {
    Simulated f;
    nimbo::NimboCore core;
    ASSERT_TRUE(core.isAdMovieReady());
    core.showAdMovie();
    f.harness.stepSeconds(1);
    ASSERT_TRUE(f.harness.tap(host::ad_cards::kMovieSkip));
    // Time runs on after the skip, so a countdown that was still going could show itself by a late
    // reward or end callback.
    f.harness.stepSeconds(10);
    EXPECT_EQ(f.callbacks(),
              (std::vector<std::string>{"callbackAdMovieStart", "callbackAdMovieClose"}));
    EXPECT_EQ(f.grants, 0);
}

TEST(SimulatedAds, NoMovieNetworkWithoutFillIsReady) {
    host::SimulatedAdsOptions options;
    // None of the four movie networks has an ad to give, so readiness has nothing to rest on.
    options.fill.applovinMovie = options.fill.chartboostMovie = options.fill.unityAdsMovie =
        options.fill.adColonyMovie = false;
    Simulated f(options);
    nimbo::NimboCore core;
    EXPECT_FALSE(core.isAdMovieReady());
}

TEST(SimulatedAds, TheNodeCountStaysFlatOverManyInterstitialsAndMovies) {
    host::SimulatedAdsOptions options;
    options.movieSeconds = 1;
    Simulated f(options);
    nimbo::NimboCore core;
    AdManager ads(1, &core);
    // Banner and native card are put up before the first count, so their nodes belong to the
    // baseline and are not taken for growth.
    ads.ShowBanner(1);
    ads.ShowOverlayAd();
    f.harness.step();
    // Overlay and scene are counted together, so a node left behind under either one changes the
    // sum.
    const int before = nodesUnder(f.overlay()) + nodesUnder(*f.scene);
    for (int i = 0; i < 100; ++i) {
        ads.ShowInterstitial();
        f.harness.step();
        ASSERT_TRUE(f.harness.tap(host::ad_cards::kInterstitialClose)) << i;
    }
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(core.isAdMovieReady());
        core.showAdMovie();
        // Half are skipped half-way, half watched to their close.
        const bool skip = i % 2 == 0;
        // The movie lasts 1 second: 0.5 stops while the skip button is still there, 1.1 is past
        // the end, when the close button is. Even rounds skip and odd ones watch, 25 of each.
        f.harness.stepSeconds(skip ? 0.5 : 1.1);
        ASSERT_TRUE(f.harness.tap(skip ? host::ad_cards::kMovieSkip : host::ad_cards::kMovieClose))
            << i;
        // Leaves time for the closed movie to clear away: the next round begins by asking for a
        // ready movie, and after the last one the nodes are counted.
        f.harness.stepSeconds(0.6);
    }
    EXPECT_EQ(nodesUnder(f.overlay()) + nodesUnder(*f.scene), before);
}

}  // namespace

// The game's side of the ads: the banner, the interstitial picks and the
// overlay ad's two forms.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/scene/button.h"
#include "engine/scene/scene.h"
#include "framework/nimbo_core.h"
#include "platform/ad_manager.h"
#include "tests/harness/harness.h"
#include "tests/harness/host_calls.h"

namespace {

using milfos::test::HostCall;
using milfos::test::HostCalls;

// Turns a path such as "a/b/NendModule" into "NendModule". Without a slash, rfind returns npos,
// and adding 1 wraps it to 0, so the whole name is kept.
std::string shortClass(const std::string& name) {
    return name.substr(name.rfind('/') + 1);
}

// The calls made by an action, as "Class.method".
struct Ads {
    // The order of these members counts. The core must be built before the manager that takes its
    // address, and it is destroyed after it.
    milfos::test::Harness harness;
    HostCalls calls;
    nimbo::NimboCore core;
    AdManager ads{1, &core};

    // Drops the calls made while the members were being built, so a test sees only its own.
    Ads() { calls.forget(); }
    // Empties the record as it reads it, so each call returns what was made since the last one.
    std::vector<std::string> made() {
        std::vector<std::string> names;
        for (const HostCall& call : calls.all()) {
            names.push_back(shortClass(call.className) + "." + call.method);
        }
        calls.forget();
        return names;
    }
};

TEST(AdManager, OnlyTheBottomPositionShowsTheBanner) {
    Ads f;
    for (int position : {0, 2, -1}) {
        f.ads.ShowBanner(position);
        EXPECT_TRUE(f.made().empty()) << position;
    }
    f.ads.ShowBanner(1);
    // The banner is hidden before it is shown, even when none was up.
    EXPECT_EQ(f.made(),
              (std::vector<std::string>{"AdAdMobAdaptor.hideBottom", "AdAdMobAdaptor.showBottom"}));
    f.ads.HideBanner();
    EXPECT_EQ(f.made(), (std::vector<std::string>{"AdAdMobAdaptor.hideBottom"}));
}

TEST(AdManager, AnInterstitialThroughOneNetworkPreparesAndShowsWithoutAListener) {
    struct Listener : nimbo::InterstitialCloseListener {
        void onClose() override {}
    };
    Ads f;
    auto* admob = dynamic_cast<nimbo::AdBaseIntestitialAdaptor*>(
        f.core.getController("Interstitial3")->currentAdaptor());
    ASSERT_NE(admob, nullptr);
    // A listener is set on purpose, so that the check on the handle below can tell whether the
    // show cleared it.
    admob->setCloseListener(std::make_shared<Listener>());
    f.ads.ShowInterstitial();
    // Copied before made() empties the record, as the arguments are needed afterwards.
    const auto shows = f.calls.of("showInterstitial");
    EXPECT_EQ(f.made(), (std::vector<std::string>{"AdAdMobAdaptor.prepareInterstitial",
                                                  "AdAdMobAdaptor.showInterstitial"}));
    ASSERT_EQ(shows.size(), 1u);
    // The second argument is the listener's handle, and 0 stands for no listener.
    EXPECT_EQ(shows[0].args[1], HostCall::Arg{0}) << "the listener is cleared first";
    f.ads.ShowInterstitialIMobile();
    EXPECT_EQ(f.made(), (std::vector<std::string>{"AdIMobileAdaptor.prepareAdIMobileInterstitial",
                                                  "AdIMobileAdaptor.showAdIMobileInterstitial"}));
}

// Which network each pick showed, counted over many seeded picks.
std::map<std::string, int> pickMany(Ads& f, void (AdManager::*pick)(), int picks) {
    // The picks get the seeds 1, 2, 3 and so on in place of changing ones, so the counts are the
    // same on every run.
    uint32_t seed = 0;
    f.ads.setSeedSource([&seed] { return ++seed; });
    for (int i = 0; i < picks; ++i) {
        (f.ads.*pick)();
    }
    // Only calls that put an ad up are counted, and preparing calls are passed over. A network
    // that was never shown has no entry at all.
    std::map<std::string, int> shown;
    for (const std::string& call : f.made()) {
        if (call == "AdIMobileAdaptor.showAdIMobileInterstitial") {
            ++shown["imobile"];
        } else if (call == "NendModule.showInterstitial") {
            ++shown["nend"];
        } else if (call == "AdAdMobAdaptor.showInterstitial") {
            ++shown["admob"];
        } else if (call == "FivePlugin.createInterstitial") {
            ++shown["five"];
        }
    }
    return shown;
}

TEST(AdManager, TheTapSwitchPickFavoursFiveThirtyToTwentyThree) {
    Ads f;
    const int picks = 9900;  // 100 rounds of the 99 weights
    // The weights are 30 for five and 23 for each of the other three, 30 + 69 = 99 together. Over
    // 9900 picks that makes about 3000 and 2300.
    auto shown = pickMany(f, &AdManager::ShowTapSwitchInterstitial, picks);
    // Three standard deviations or so around the expected counts.
    EXPECT_NEAR(shown["five"], 3000, 140);
    for (const char* other : {"imobile", "nend", "admob"}) {
        EXPECT_NEAR(shown[other], 2300, 130) << other;
    }
    // The sum proves that no pick was lost and none showed two networks.
    EXPECT_EQ(shown["five"] + shown["imobile"] + shown["nend"] + shown["admob"], picks);
}

TEST(AdManager, TheRecommendPickLeavesAdMobOut) {
    Ads f;
    auto shown = pickMany(f, &AdManager::ShowRecommendInterstitial, 3000);
    // Uses count because the index operator would add the missing entry.
    EXPECT_EQ(shown.count("admob"), 0u);
    for (const char* network : {"imobile", "nend", "five"}) {
        // Three networks with equal chances share 3000 picks, about 1000 each. One standard
        // deviation is near 26, so 80 is about three of them.
        EXPECT_NEAR(shown[network], 1000, 80) << network;
    }
}

TEST(AdManager, EveryPickIsSeededAnewAndMovesNoRotation) {
    Ads f;
    f.ads.setSeedSource([] { return 12345u; });
    for (int i = 0; i < 20; ++i) {
        f.ads.ShowTapSwitchInterstitial();
    }
    std::set<std::string> shown;
    for (const std::string& call : f.made()) {
        shown.insert(call);
    }
    // One show can take several calls, such as preparing and showing, so a few different names are
    // allowed, though twenty picks were made.
    EXPECT_LE(shown.size(), 3u) << "the same seed, the same network every time";
    // The default of -1 would mean that no index was stored. Reading 0 shows that the rotation has
    // its index and that the picks left it alone.
    EXPECT_EQ(f.harness.store().getInt("Interstitial5_idx", -1), 0);
}

TEST(AdManager, TheRecommendButtonBeforeItExistsDoesNothing) {
    Ads f;
    // None of the three may need the button to exist: before CreateRecommend they must return
    // without calling the host.
    f.ads.ShowRecommend();
    f.ads.HideRecommend();
    f.ads.RemoveRecommend();
    EXPECT_TRUE(f.made().empty());
}

TEST(AdManager, TheRecommendButtonSitsInTheCornerAndOpensAPick) {
    Ads f;
    auto scene = kiln::Scene::create();
    f.harness.run(scene);
    f.ads.CreateRecommend(*scene);
    f.ads.CreateRecommend(*scene);  // once only
    auto* button = scene->getChildByName<kiln::Button>("recommendButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(scene->getChildren().size(), 1u);
    // With the anchor at (0, 0), this is where the button's lower left corner stands.
    EXPECT_EQ(button->getPosition(), kiln::Vec2(0, 1080));
    EXPECT_EQ(button->getAnchorPoint(), kiln::Vec2(0, 0));
    EXPECT_EQ(button->getLocalZOrder(), 5);
    f.harness.step();
    ASSERT_TRUE(f.harness.tap("recommendButton"));
    // Two networks share the name showInterstitial, so these three names cover all four. The sum
    // of 1 means a single ad, whichever network was picked.
    EXPECT_EQ(f.calls.of("showAdIMobileInterstitial").size() +
                  f.calls.of("showInterstitial").size() + f.calls.of("createInterstitial").size(),
              1u);
    f.ads.HideRecommend();
    // Hiding must also switch off touch, and showing must bring both back.
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->isTouchEnabled());
    f.ads.ShowRecommend();
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isTouchEnabled());
    // After this the button pointer is not used again, and the scene is asked by name instead.
    f.ads.RemoveRecommend();
    EXPECT_EQ(scene->getChildByName("recommendButton"), nullptr);
}

// The ad manager of one seed over a scene holding its recommend button.
struct Overlay {
    milfos::test::Harness harness;
    HostCalls calls;
    nimbo::NimboCore core;
    AdManager ads;
    std::shared_ptr<kiln::Scene> scene = kiln::Scene::create();
    kiln::Node* button = nullptr;

    // The seed goes in through the constructor, where it decides which form comes first. The
    // recommend button has to be created before any overlay show, as it is one of the two forms.
    explicit Overlay(uint32_t seed) : ads(seed, &core) {
        harness.run(scene);
        ads.CreateRecommend(*scene);
        button = scene->getChildByName("recommendButton");
    }
};

TEST(AdManager, TwoOverlayShowsShowTheTwoFormsInTurn) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        Overlay f(seed);
        std::vector<bool> recommendShown;
        // Three shows are enough to see a full turn: the second differs from the first, and the
        // third from the second.
        for (int i = 0; i < 3; ++i) {
            f.calls.forget();
            f.ads.ShowOverlayAd();
            EXPECT_TRUE(f.ads.getIsOverlayAd());
            // The native form can come through either of two host calls, so one of them is enough.
            // The record is emptied before each show, so an earlier call cannot count.
            const bool native =
                !f.calls.of("showAmoad").empty() || !f.calls.of("showNative").empty();
            EXPECT_NE(native, f.button->isVisible()) << "exactly one form shows";
            recommendShown.push_back(f.button->isVisible());
        }
        EXPECT_NE(recommendShown[0], recommendShown[1]) << seed;
        EXPECT_NE(recommendShown[1], recommendShown[2]) << seed;
        f.calls.forget();
        // Hiding must clear both forms, so the button and the native hide call are checked
        // whichever was shown last.
        f.ads.HideOverlayAd();
        EXPECT_FALSE(f.ads.getIsOverlayAd());
        EXPECT_FALSE(f.button->isVisible());
        EXPECT_FALSE(f.calls.of("hideAmoad").empty());
    }
}

TEST(AdManager, TheFirstOverlayFormDependsOnTheSeed) {
    std::set<bool> first;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        Overlay f(seed);
        f.ads.ShowOverlayAd();
        first.insert(f.button->isVisible());
    }
    // A set of bools holds two values only if both forms came first for some seed among the 16.
    EXPECT_EQ(first.size(), 2u);
}

}  // namespace

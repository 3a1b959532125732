// The hub: every placement built through the host in order, and a rewarded
// movie turned into one grant event.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/game_events.h"
#include "core/save_data.h"
#include "engine/scene/scene.h"
#include "framework/nimbo_core.h"
#include "host/exported_callbacks.h"
#include "tests/harness/harness.h"
#include "tests/harness/host_calls.h"

namespace {

using milfos::test::HostCall;
using milfos::test::HostCalls;

// Joined with a class name to form the full Java class path that a fake is registered under.
constexpr char kAdaptors[] = "jp/co/kavori/nimbobase/adaptors/";

// Keeps what follows the last slash, so "jp/co/kavori/nimbobase/UtilImpl" becomes "UtilImpl"; a
// name without a slash comes back whole.
std::string shortClass(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

TEST(NimboCore, BuildsEveryPlacementThroughTheHostInOrder) {
    milfos::test::Harness harness;
    // Created before the hub, because the hub makes all these calls inside its constructor.
    HostCalls calls;
    // Both streams are captured around the construction: the size report belongs on stderr, and
    // stdout must stay empty.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    nimbo::NimboCore core;
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "stdout is for what was asked";

    using Step = std::pair<const char*, const char*>;
    const std::vector<Step> expected = {
        {"UtilImpl", "getAdBannerHeight"},
        {"AdAdMobAdaptor", "prepareAdMobBannerBottom"},
        {"AdAdMobAdaptor", "hideBottom"},
        {"AdIMobileAdaptor", "prepareAdIMobileInterstitial"},
        {"NendModule", "createInterstitial"},
        {"AdAdMobAdaptor", "prepareInterstitial"},
        {"FivePlugin", "initialize"},
        {"FivePlugin", "enableSound"},
        {"FivePlugin", "enableLoading"},
        {"NendModule", "prepareNative"},  // the nend native adaptor prepares when made
        {"AdAmoadAdaptor", "createAmoad"},
        {"AdAmoadAdaptor", "hideAmoad"},
        {"NendModule", "prepareNative"},
        {"NendModule", "hideNative"},
        {"AdApplovinAdaptor", "init"},
        {"AdChartboostAdaptor", "init"},
        {"AdUnityAdsAdaptor", "init"},
        {"AdAdColonyAdaptor", "init"},
    };
    std::vector<std::pair<std::string, std::string>> seen;
    for (const HostCall& call : calls.all()) {
        seen.emplace_back(shortClass(call.className), call.method);
    }
    // Fatal on a different length, so the loop below cannot index past the end; the message prints
    // the whole recorded sequence.
    ASSERT_EQ(seen.size(), expected.size()) << testing::PrintToString(seen);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].first, expected[i].first) << i;
        EXPECT_EQ(seen[i].second, expected[i].second) << i;
    }
    // The ids go to the networks in their own formats.
    auto banner = calls.of("prepareAdMobBannerBottom");
    // A reference into banner, which is why the call list is kept in a local variable.
    const auto& unit = std::get<std::string>(banner[0].args[0]);
    // The prefix has 11 characters and 16 digits follow, which puts the slash at index 27; 10 more
    // digits make 38.
    EXPECT_EQ(unit.size(), 38u);
    EXPECT_TRUE(unit.starts_with("ca-app-pub-"));
    EXPECT_EQ(unit[27], '/');
    auto imobile = calls.of("prepareAdIMobileInterstitial")[0].args;
    // Counting the decimal digits catches ids passed in the wrong order where their lengths
    // differ.
    EXPECT_EQ(std::to_string(std::get<int>(imobile[0])).size(), 5u);
    EXPECT_EQ(std::to_string(std::get<int>(imobile[1])).size(), 6u);
    EXPECT_EQ(std::to_string(std::get<int>(imobile[2])).size(), 6u);
    auto nend = calls.of("createInterstitial")[0].args;
    // No character outside the lowercase hex digits may occur, so npos is the good result.
    EXPECT_EQ(std::get<std::string>(nend[0]).find_first_not_of("0123456789abcdef"),
              std::string::npos);
    EXPECT_EQ(std::get<std::string>(nend[0]).size(), 40u);
    EXPECT_EQ(std::get<std::string>(nend[1]).size(), 6u);

    // Most placements advance once after their prepare: "amoad" is at 1 on a
    // fresh save, the single-network ones stay at 0.
    EXPECT_EQ(save::read(save::controllerIndex("amoad")), 1);
    for (const char* single :
         {"BottomBanner2", "Interstitial", "Interstitial2", "Interstitial3", "Interstitial5"}) {
        EXPECT_EQ(save::read(save::controllerIndex(single)), 0) << single;
    }
    EXPECT_EQ(core.getController("amoad")->getCurrent(), 1);
    // An unknown placement name gives null, so callers have to check before using the result.
    EXPECT_EQ(core.getController("nothing"), nullptr);
    EXPECT_EQ(core.getBannerHeight(), 0) << "no host: no banner";

    // The frame is 9:16 exactly, so there is no offset line.
    EXPECT_EQ(printed,
              "visiblesizeは width = 720.000000 , height = 1280.000000\n"
              "flamesizeは width = 720.000000 , height = 1280.000000\n"
              "Winsizeは width = 720.000000 , height = 1280.000000\n"
              "tmp_offset_rate = 1.777778\n");
}

TEST(NimboCore, TheBannerHeightIsTheHostsInPoints) {
    milfos::test::Harness harness;
    HostCalls calls;
    // Registered before the hub is built, as the height is the first thing its constructor asks
    // for.
    calls.fake({"jp/co/kavori/nimbobase/UtilImpl", "getAdBannerHeight", "()I"},
               [](host::Args) { return host::Answer{100}; });
    nimbo::NimboCore core;
    EXPECT_FLOAT_EQ(core.getBannerHeight(), 100);
}

// A hub whose first movie network is ready, with a count of grant events.
struct MovieFixture {
    milfos::test::Harness harness;
    HostCalls calls;
    nimbo::NimboCore core;
    int grants = 0;
    kiln::ListenerId grantListener;

    MovieFixture() {
        harness.run(kiln::Scene::create());
        // Registered after the hub exists, so readiness has to be asked when a movie is wanted and
        // not remembered from construction.
        calls.fake({std::string(kAdaptors) + "AdApplovinAdaptor", "isReady", "()Z"},
                   [](host::Args) { return host::Answer{true}; });
        // The grant arrives as an event, so counting events shows both missing and double grants.
        grantListener = game_event::listen(game_event::eventListenerReleaseResource,
                                           [this](const kiln::EventCustom&) { ++grants; });
    }
    // The listener captures this fixture, so it must be gone before the fixture is; a later
    // fixture's grant would otherwise reach a dead object.
    ~MovieFixture() { game_event::stopListening(grantListener); }

    // Operation names in call order, since a resume must come after its pause.
    std::vector<std::string> audioOps() {
        std::vector<std::string> ops;
        for (const auto& call : harness.audio().log()) {
            ops.push_back(call.op);
        }
        return ops;
    }
};

// The host's callbacks are called directly, in place of the advert network. Environment and class
// are null, so the callbacks must work without using either.
void start() {
    Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieStart(nullptr, nullptr);
}
void reward(int amount) {
    Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieReward(nullptr, nullptr,
                                                                                 amount);
}
void end() {
    Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieEnd(nullptr, nullptr);
}
void close() {
    Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieClose(nullptr, nullptr);
}

TEST(NimboCoreMovie, ACloseWithoutARewardGrantsNothingAndStillResumesTheAudio) {
    MovieFixture f;
    ASSERT_TRUE(f.core.isAdMovieReady());
    f.core.showAdMovie();
    EXPECT_EQ(f.calls.of("show").size(), 1u);
    start();
    end();
    close();
    // Four times the 0.5 s grant delay, so a late grant would have been counted.
    f.harness.stepSeconds(2);
    EXPECT_EQ(f.grants, 0);
    EXPECT_EQ(f.audioOps(),
              (std::vector<std::string>{"pauseAllEffects", "pauseBackgroundMusic",
                                        "resumeAllEffects", "resumeBackgroundMusic"}));
}

TEST(NimboCoreMovie, ARewardThenACloseGrantsOnceHalfASecondLaterWhateverTheAmount) {
    // The amount is passed on but does not decide the grant: 0 and -3 still count as a reward
    // received, and 1000000 still gives one event.
    for (int amount : {10, 0, -3, 1000000}) {
        // A new fixture for each amount, so no count or listener carries over.
        MovieFixture f;
        f.core.showAdMovie();
        start();
        reward(amount);
        EXPECT_TRUE(f.core.isRewardReceived());
        EXPECT_EQ(f.core.getRewardAmount(), amount);
        end();
        close();
        // The close uses up the reward at once, although the grant event itself is still to come.
        EXPECT_FALSE(f.core.isRewardReceived());
        // At 60 frames a second, 29 frames are 0.483 s; two more make 0.517 s and pass the delay.
        f.harness.step(29);
        EXPECT_EQ(f.grants, 0) << "not before 0.5 s";
        f.harness.step(2);
        EXPECT_EQ(f.grants, 1) << amount;
        // The listeners went with the close: a late second close or reward does nothing.
        reward(amount);
        close();
        f.harness.stepSeconds(1);
        EXPECT_EQ(f.grants, 1) << amount;
        EXPECT_FALSE(f.core.isRewardReceived());
    }
}

TEST(NimboCoreMovie, ANewShowReplacesTheListenersOfOneThatNeverCalledBack) {
    MovieFixture f;
    f.core.showAdMovie();
    // The first show left its listeners waiting. If the second merely added its own, the one
    // reward below would be granted twice.
    f.core.showAdMovie();  // the first network never answered
    reward(5);
    close();
    f.harness.stepSeconds(1);
    EXPECT_EQ(f.grants, 1) << "one set of listeners, one grant";
}

TEST(NimboCoreMovie, NoNetworkReadyMeansNoMovieAndNoListeners) {
    milfos::test::Harness harness;
    HostCalls calls;
    nimbo::NimboCore core;
    EXPECT_FALSE(core.isAdMovieReady());
    // Without a fake no network reports ready, so the search goes through all four and gives up
    // after one round.
    EXPECT_EQ(calls.of("isReady").size(), 4u) << "each network asked once";
    // Callbacks that arrive without a show must find no listener; the empty audio log shows that
    // not even the resume ran.
    reward(5);
    close();
    EXPECT_TRUE(harness.audio().log().empty()) << "nobody listens before a show";
}

}  // namespace

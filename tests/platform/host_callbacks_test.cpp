// The functions the host calls back into the game.
#include <gtest/gtest.h>

#include "core/game_events.h"
#include "core/save_data.h"
#include "framework/interstitial_close_listener.h"
#include "host/exported_callbacks.h"
#include "tests/harness/harness.h"
#include "tests/harness/host_calls.h"

namespace {

using milfos::test::HostCall;
using milfos::test::HostCalls;

// The flag takes the answer itself, 1 or 2. Other answers, here 0, 3 and -1, leave it at 0 and
// open nothing.
TEST(NativeAlertCallback, OnlyAnswersOneAndTwoSetTheFlagAndOnlyOneOpensTheStore) {
    struct Case {
        int answer;
        int flag;
        bool opensStore;
    };
    for (Case c : {Case{0, 0, false}, Case{3, 0, false}, Case{-1, 0, false}, Case{1, 1, true},
                   Case{2, 1, false}}) {
        // Each row has its own harness, so a flag set by one answer is not still there for the
        // next.
        milfos::test::Harness harness;
        HostCalls calls;
        // The exported function is called directly, as the Java side would through JNI. The
        // environment and object are null, so the callback has to work without them.
        Java_jp_co_kavori_nimbobase_NimboMainActivity_NativeAlertCallback(nullptr, nullptr,
                                                                          c.answer);
        EXPECT_EQ(save::read(save::popUpDoneFlg), c.flag) << c.answer;
        auto links = calls.of("execByURL");
        // Fatal on a wrong count, because the first link is read just below.
        ASSERT_EQ(links.size(), c.opensStore ? 1u : 0u) << c.answer;
        if (c.opensStore) {
            // The link comes from the build's settings file.
            EXPECT_EQ(links[0].args,
                      (std::vector<HostCall::Arg>{std::string("https://play.google.com/store/apps/"
                                                              "details?id=jp.co.kavori.milfos")}));
        }
    }
}

TEST(NativeAlertCallback, AMissingStoreSettingStillSetsTheFlagAndOpensNothing) {
    milfos::test::Harness::Options options;
    // The root is moved to a folder without the settings file, which makes the lookup of the link
    // fail.
    options.assetRoot = MILFOS_SOURCE_DIR "/tests";  // no config/store.json here
    milfos::test::Harness harness(options);
    HostCalls calls;
    // Capturing has to start before the callback, since the message is written during it.
    testing::internal::CaptureStderr();
    Java_jp_co_kavori_nimbobase_NimboMainActivity_NativeAlertCallback(nullptr, nullptr, 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no store link"), std::string::npos);
    // The answer is saved whether or not a link was found, so a missing setting does not lose it.
    EXPECT_EQ(save::read(save::popUpDoneFlg), 1);
    EXPECT_TRUE(calls.of("execByURL").empty());
}

TEST(MovieCallbacks, EachNetworkSendsTheEventOfItsName) {
    milfos::test::Harness harness;
    std::vector<std::string> heard;
    int reward = 0;
    std::vector<kiln::ListenerId> ids;
    // These three events are heard by name alone. The reward has its own listener below because it
    // also carries an amount.
    for (const char* name : {game_event::callbackAdMovieStart, game_event::callbackAdMovieEnd,
                             game_event::callbackAdMovieClose}) {
        // The name is captured by value, as the loop variable changes with each turn, while the
        // list is shared by reference.
        ids.push_back(game_event::listen(
            name, [&heard, name](const kiln::EventCustom&) { heard.push_back(name); }));
    }
    ids.push_back(game_event::listen(game_event::callbackAdMovieReward,
                                     [&heard, &reward](const kiln::EventCustom& e) {
                                         heard.push_back("reward");
                                         // Adds up instead of overwriting, so both rewards count:
                                         // 10 + 5 = 15.
                                         reward += game_event::intPayload(e);
                                     }));

    // The calls are spread over four networks on purpose: whichever one reports, the game hears
    // the same events, in the order of the calls.
    Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieStart(nullptr, nullptr);
    Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieReward(nullptr, nullptr,
                                                                                 10);
    Java_jp_co_kavori_nimbobase_adaptors_AdChartboostAdaptor_callbackAdMovieEnd(nullptr, nullptr);
    Java_jp_co_kavori_nimbobase_adaptors_AdUnityAdsAdaptor_callbackAdMovieClose(nullptr, nullptr);
    Java_jp_co_kavori_nimbobase_adaptors_AdAdColonyAdaptor_callbackAdMovieReward(nullptr, nullptr,
                                                                                 5);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"callbackAdMovieStart", "reward", "callbackAdMovieEnd",
                                        "callbackAdMovieClose", "reward"}));
    EXPECT_EQ(reward, 15);
    // The listeners hold references to the local list and sum, so they are removed before those go
    // out of scope.
    for (kiln::ListenerId id : ids) {
        game_event::stopListening(id);
    }
}

struct CountingListener : nimbo::InterstitialCloseListener {
    int closes = 0;
    void onClose() override { ++closes; }
};

TEST(OnClosedInterstitial, CallsTheListenerByHandleAndIgnoresZeroAndStaleHandles) {
    auto listener = std::make_shared<CountingListener>();
    // The host is given this number in place of a pointer, and passes it back when the ad closes.
    int handle = nimbo::closeListenerHandles().add(listener);
    Java_jp_co_kavori_nimbobase_adaptors_AdAdMobAdaptor_onClosedInterstitial(nullptr, nullptr, 1,
                                                                             handle);
    // The same handle works a second time and from another network, so a close does not use it up.
    Java_jp_co_kavori_nimbobase_adaptors_AdIMobileAdaptor_onClosedInterstitial(nullptr, nullptr, 1,
                                                                               handle);
    Java_jp_co_kavori_nimbobase_adaptors_AdAdMobAdaptor_onClosedInterstitial(nullptr, nullptr, 1,
                                                                             0);
    // Two closes came with the real handle and one with 0, which must reach no listener, so the
    // count is 2.
    EXPECT_EQ(listener->closes, 2);

    // Once removed, the old number finds nothing. The test still owns the listener, so its count
    // can be read to prove that it was not called.
    nimbo::closeListenerHandles().remove(handle);
    Java_jp_co_kavori_nimbobase_adaptors_AdAdMobAdaptor_onClosedInterstitial(nullptr, nullptr, 1,
                                                                             handle);
    EXPECT_EQ(listener->closes, 2);
}

}  // namespace

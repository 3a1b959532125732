/*
 * Checks the desktop host through the calls the game itself makes. A test builds a headless
 * DesktopHost, makes a call by way of the registry or a wrapper such as LocalNotification, and
 * reads the result from captured output, the save data, the call log or the overlay. The Desktop
 * fixture puts the host on the harness's clock, so due times are reached by advancing that clock
 * and not by waiting. Notices, posted tasks and the alert's answer come out in update(), so a test
 * has to call it before looking for them.
 */
#include "host/desktop/desktop_host.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/save_data.h"
#include "engine/director/director.h"
#include "engine/scene/button.h"
#include "engine/scene/scene.h"
#include "framework/util_impl.h"
#include "host/desktop/ad_cards.h"
#include "host/desktop/away_notice.h"
#include "host/desktop/link_opener.h"
#include "host/host_call.h"
#include "platform/igaworks_helper.h"
#include "platform/local_notification.h"
#include "platform/sns_manager.h"
#include "tests/harness/harness.h"
#include "tests/harness/host_calls.h"

namespace {

// The signature is part of the key: one String argument and no result. A lookup with another
// signature would not find the method.
constexpr host::MethodName kLink{"jp.co.kavori.nimbobase.UtilImpl", "execByURL",
                                 "(Ljava/lang/String;)V"};

TEST(DesktopHost, ItsMethodsAreRegisteredExactlyWhileItLives) {
    milfos::test::HostCalls calls;
    {
        // The inner block ends the host's life before the last check. The registration has to go
        // with it, or the registry would keep a method whose host is gone.
        host::DesktopHost desktop({.headless = true});
        EXPECT_TRUE(host::Registry::get().has(kLink));
    }
    EXPECT_FALSE(host::Registry::get().has(kLink));
}

TEST(DesktopHost, PostedTasksRunAtTheNextUpdateInOrder) {
    milfos::test::HostCalls calls;
    host::DesktopHost desktop({.headless = true});
    std::vector<int> ran;
    desktop.post([&] {
        ran.push_back(1);
        desktop.post([&] { ran.push_back(3); });  // waits for the update after
    });
    desktop.post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    // Runs 1 and 2 only. The task for 3 is posted while 1 runs and has to wait, or a task that
    // posts itself again could keep update() from returning.
    desktop.update();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    desktop.update();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(DesktopHostLinks, OnlyPlainWebLinksOpen) {
    struct Case {
        const char* url;
        bool opens;
    };
    for (Case c :
         {Case{"https://play.google.com/store/apps/details?id=x", true},
          Case{"http://example.org/", true}, Case{"https://", false},
          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
          Case{"https://example.org/ --new-window", false},
          Case{"https://example.org/\nrm -rf", false}, Case{"HTTPS://x", false}, Case{"", false}}) {
        EXPECT_EQ(host::isWebLink(c.url), c.opens) << c.url;
    }
}

TEST(DesktopHostLinks, HeadlessPrintsTheLinkInsteadOfOpeningIt) {
    milfos::test::HostCalls calls;
    host::DesktopHost desktop({.headless = true});
    // No update() stands between the call and the read, so the link has to be handled inside the
    // call and not posted for later.
    testing::internal::CaptureStdout();
    host::callVoid(kLink, {"https://example.org/store"});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "open link: https://example.org/store (headless: not opened)\n");
    testing::internal::CaptureStderr();
    host::callVoid(kLink, {"file:///etc/passwd"});
    host::callVoid(kLink, {});  // no argument at all: nothing happens
    EXPECT_NE(testing::internal::GetCapturedStderr().find("only http and https"),
              std::string::npos);
}

}  // namespace

namespace {

// A desktop host on the harness's clock and store.
struct Desktop {
    // Members are built from top to bottom and destroyed in reverse. The harness and the flag
    // stand before host because the functions in its options read them for as long as it lives.
    milfos::test::Harness harness;
    milfos::test::HostCalls calls;
    bool notificationsOn = true;
    host::DesktopHost host;

    explicit Desktop(host::DesktopHost::Options options = {.headless = true})
        : host(withClock(std::move(options))) {}

    host::DesktopHost::Options withClock(host::DesktopHost::Options options) {
        // Both lambdas hold this, so a Desktop has to stay where it was built: a moved or copied
        // one would leave its host reading the old object.
        options.now = [this] { return harness.clock().now(); };
        // A function, not a value: a test can flip notificationsOn after the host is built and the
        // next query sees the change.
        options.notificationsOn = [this] { return notificationsOn; };
        return options;
    }
    // What the notifier wrote while the clock moved on by seconds.
    std::string shownAfter(double seconds) {
        // The clock moves before the capture starts, so the text returned is just what this one
        // update wrote to stderr.
        harness.advanceClock(seconds);
        testing::internal::CaptureStderr();
        host.update();
        return testing::internal::GetCapturedStderr();
    }
};

TEST(DesktopHostNotices, ShownOnceWhenDueUnlessCancelledOrReplaced) {
    Desktop desktop;
    // The arguments are text, delay in seconds and id. Counted from the start, "first" is due at
    // 60, "new" at 90 and "second" at 120. The two notices due at 30 are cancelled or replaced, so
    // the check at 59 finds nothing.
    LocalNotification::show("first", 60, 101);
    LocalNotification::show("second", 120, 102);
    LocalNotification::show("gone", 30, 103);
    LocalNotification::cancel(103);
    LocalNotification::show("old", 30, 104);
    LocalNotification::show("new", 90, 104);  // same id: replaces

    EXPECT_EQ(desktop.shownAfter(59), "");
    EXPECT_EQ(desktop.shownAfter(1), "notification: first\n");
    EXPECT_EQ(desktop.shownAfter(0), "") << "shown once only";
    // The clock now stands at 59 + 1 + 0 + 100 = 160, past both 90 and 120. One update writes
    // both, the earlier due first, although "second" was scheduled before "new".
    EXPECT_EQ(desktop.shownAfter(100), "notification: new\nnotification: second\n");
    EXPECT_TRUE(desktop.host.notices().pending().empty());
}

TEST(DesktopHostNotices, WithNotificationsOffNothingIsShownAndTheCallsStillCome) {
    Desktop desktop;
    desktop.notificationsOn = false;
    LocalNotification::show("うこん出現！", 10, 101);
    // Switching notices off does not unregister the method, so the call is still logged as
    // answered.
    EXPECT_EQ(desktop.calls.all().size(), 1u);
    EXPECT_TRUE(desktop.calls.all()[0].answered);
    // The notice is due at 10, so this update at 3600 passes it with the flag off. The next check
    // runs at 7200 with the flag on and would show the notice if it had been kept.
    EXPECT_EQ(desktop.shownAfter(3600), "");
    desktop.notificationsOn = true;
    EXPECT_EQ(desktop.shownAfter(3600), "") << "a notice that fell due while off stays unshown";
}

TEST(DesktopHostNotices, ResetSaveDataForgetsTheSchedule) {
    Desktop desktop;
    LocalNotification::show("a", 10, 101);
    LocalNotification::show("b", 10, 202);
    // Two ids are scheduled, so the reset has to drop more than one entry. The update at 60 is
    // past both due times of 10 and would show a notice left behind.
    nimbo::UtilImpl::resetsavedata();
    EXPECT_TRUE(desktop.host.notices().pending().empty());
    EXPECT_EQ(desktop.shownAfter(60), "");
}

TEST(DesktopHostAlert, AskedAndAnsweredAFrameAfterTheCallNeverDuringIt) {
    struct Case {
        std::optional<int> answer;
        int flag;
        bool opensStore;
    };
    // No preset answer counts as 0. Answers 1 and 2 both set the flag and only 1 opens the store;
    // 0 and 3 leave the flag at 0.
    for (Case c : {Case{std::nullopt, 0, false}, Case{0, 0, false}, Case{3, 0, false},
                   Case{2, 1, false}, Case{1, 1, true}}) {
        // In the trace -1 stands for no preset answer, which tells that case from an answer of 0.
        SCOPED_TRACE(c.answer.value_or(-1));
        Desktop desktop({.headless = true, .alertAnswer = c.answer});
        testing::internal::CaptureStdout();
        SNSManager::showAlert();
        EXPECT_EQ(save::read(save::popUpDoneFlg), 0) << "not yet";
        // The answer takes two updates. With answer 1 the flag reads 0 after the call, 0 after the
        // first update and 1 after the second.
        desktop.host.update();
        EXPECT_EQ(save::read(save::popUpDoneFlg), 0) << "asked once a frame is up";
        desktop.host.update();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(save::read(save::popUpDoneFlg), c.flag);
        const auto answered = desktop.calls.of("NativeAlertCallback");
        ASSERT_EQ(answered.size(), 1u) << "the answer is in the host log";
        EXPECT_EQ(answered[0].args, std::vector<milfos::test::HostCall::Arg>{c.answer.value_or(0)});
        EXPECT_NE(out.find("store alert: ミルフォスを楽しんでいただけていますか？"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("-> answer " + std::to_string(c.answer.value_or(0))), std::string::npos)
            << out;
        EXPECT_EQ(out.find("open link: https://play.google.com/") != std::string::npos,
                  c.opensStore)
            << out;
    }
}

TEST(DesktopHostAnalytics, SetupPauseAndResumeGoToALocalLog) {
    milfos::test::TempDir dir;
    {
        // The block destroys the host before the file is read, so the host no longer holds the log
        // by then.
        Desktop desktop({.headless = true, .analyticsLog = dir.path() / "analytics.log"});
        IgaworksHelper analytics;
        analytics.setup("");
        desktop.harness.advanceClock(60);
        analytics.pause();
        analytics.resume();
    }
    std::ifstream in(dir.path() / "analytics.log");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 3u);
    // The harness clock starts at 1'800'000'000, and 60 seconds later pause is stamped
    // 1'800'000'060. Whole objects are compared, so an extra field in the line would fail the
    // test.
    EXPECT_EQ(lines[0], (nlohmann::json{{"at", 1'800'000'000}, {"event", "setup"}}));
    EXPECT_EQ(lines[1], (nlohmann::json{{"at", 1'800'000'060}, {"event", "pause"}}));
    EXPECT_EQ(lines[2]["event"], "resume");
}

TEST(DesktopHostAwayNotice, ShowsOnTheOverlayLetsTouchesThroughAndGoesAfterFiveSeconds) {
    Desktop desktop;
    auto scene = kiln::Scene::create();
    int pressed = 0;
    auto button = kiln::Button::create("res/submarine.png");
    button->setPosition({360, 1100});  // under the card
    button->addClickEventListener([&pressed](kiln::Node*) { ++pressed; });
    scene->addChild(button);
    desktop.harness.run(scene);
    desktop.host.showAwayNotice({"おかえりなさい、艦長！", "留守にしていた時間　1時間0分"});
    desktop.host.showAwayNotice({"おかえりなさい、艦長！", "two", "lines"});  // replaces

    kiln::Node& overlay = desktop.harness.engine().director().getOverlay();
    // A single child on the overlay shows that the first card is gone. The card's three children
    // below match the second notice's three lines, where the first had two.
    ASSERT_EQ(overlay.getChildren().size(), 1u);
    kiln::Node* card = desktop.harness.find(host::kAwayNoticeName);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getChildren().size(), 3u);
    // Makes sure that the tap point really lies under the card; otherwise the press below would
    // prove nothing about touches.
    EXPECT_TRUE(card->getBoundingBox().containsPoint({360, 1100}));

    desktop.harness.step();
    desktop.harness.tapAt({360, 1100});
    desktop.harness.step(2);
    EXPECT_EQ(pressed, 1) << "the card takes no touch";

    // Brackets the five seconds: the card still stands after 4.5 and is gone after 4.5 + 0.6 =
    // 5.1, each plus the few frames stepped above.
    desktop.harness.stepSeconds(4.5);
    EXPECT_NE(desktop.harness.find(host::kAwayNoticeName), nullptr);
    desktop.harness.stepSeconds(0.6);
    EXPECT_EQ(desktop.harness.find(host::kAwayNoticeName), nullptr);
}

// The native ad card sits where the notice's heading and first line are.
TEST(DesktopHostAwayNotice, IsDrawnOverTheNativeAdAndUnderFullScreenAds) {
    Desktop desktop;
    desktop.harness.run(kiln::Scene::create());
    desktop.host.showAwayNotice({"おかえりなさい、艦長！", "留守にしていた時間　1日0時間"});

    // No step runs first, so showAwayNotice has to put the card up within the call. The checks
    // compare with the ad constants and not with numbers, so the constants may change as long as
    // their order holds.
    const int z = desktop.harness.find(host::kAwayNoticeName)->getLocalZOrder();
    EXPECT_GT(z, host::ad_cards::kNativeZ);
    EXPECT_GT(z, host::ad_cards::kBannerZ);
    EXPECT_LT(z, host::ad_cards::kInterstitialZ);
}

}  // namespace

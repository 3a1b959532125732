// Launch, leaving and returning, as the engine calls them.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_events.h"
#include "core/save_data.h"
#include "engine/director/director.h"
#include "engine/io/files.h"
#include "engine/scene/scene.h"
#include "shell/app_shell.h"
#include "shell/leave_notices.h"
#include "tests/harness/harness.h"
#include "tests/harness/host_calls.h"

namespace {

// The notices as the game has always sent them.
constexpr char kRepelled[] = "自動迎撃砲弾でうこんを撃退しました！艦長、さすがです！";
constexpr char kInvaded[] = "うこん出現！ちんすこうが破壊されてしまいます！";
constexpr char kRecord[] =
    "ちんすこうの最高所持数が更新されそうです！溜まったちんすこうで施設をどんどん増やしましょう！";

using milfos::test::HostCall;
using milfos::test::HostCalls;

// Marks which recorded calls concern notices: noticeCalls keeps those made on this Java class and
// methodsOf keeps the rest, so every recorded call falls to one of the two.
constexpr char kNotice[] = "jp.co.kavori.nimbobase.adaptors.LocalNotification";

HostCall cancel(int id) {
    return {kNotice, "cancelLocalNotification", "(I)V", {id}, false};
}

// The text is copied into a std::string so that expected and recorded calls compare by content,
// not by pointer. The delay is in seconds.
HostCall show(const char* text, int delay, int id) {
    return {kNotice,
            "showLocalNotification",
            "(Ljava/lang/String;II)V",
            {std::string(text), delay, id},
            false};
}

// The calls of a leave that concern the notices, in order.
std::vector<HostCall> noticeCalls(const HostCalls& calls) {
    std::vector<HostCall> found;
    for (const HostCall& call : calls.all()) {
        if (call.className == kNotice) {
            found.push_back(call);
        }
    }
    return found;
}

// Class names and arguments are dropped, so calls on different classes look alike here: three
// entries may all read "pause".
std::vector<std::string> methodsOf(const HostCalls& calls) {
    std::vector<std::string> methods;
    for (const HostCall& call : calls.all()) {
        if (call.className != kNotice) {
            methods.push_back(call.method);
        }
    }
    return methods;
}

class Lifecycle : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the shell exists only while the
    // harness and the call recorder do.
    milfos::test::Harness harness;
    HostCalls calls;
    AppShell shell;

    std::shared_ptr<kiln::Scene> launch() {
        auto scene = kiln::Scene::create();
        // The factory captures a local by reference, so it must run before
        // applicationDidFinishLaunching returns, not be kept for later.
        shell.applicationDidFinishLaunching([&scene] { return scene; });
        return scene;
    }
};

TEST_F(Lifecycle, LeavingWithThreeShellsForetellsEachInvasion) {
    save::write(save::shooter, 3);
    int iconHides = 0;
    auto id = game_event::listen(game_event::fromAppShellAdMovieIconHide,
                                 [&iconHides](const kiln::EventCustom&) { ++iconHides; });
    shell.applicationDidEnterBackground();
    // The listener refers to iconHides, so it is removed before that local goes out of scope.
    game_event::stopListening(id);

    std::vector<HostCall> expected;
    for (int i : {101, 102, 103, 104, 105, 106, 107, 108, 202}) {
        expected.push_back(cancel(i));  // clearAllNotification
    }
    // Notices stand six hours apart and each id is cancelled again just before it is shown. With
    // three shells, i = 3 gives the repelled text at 64800 s under id 103, and i = 4 the invasion
    // text at 86400 s under id 104.
    for (int i = 1; i <= 8; ++i) {
        expected.push_back(cancel(100 + i));
        expected.push_back(show(i <= 3 ? kRepelled : kInvaded, i * 21600, 100 + i));
    }
    EXPECT_EQ(noticeCalls(calls), expected);
    EXPECT_EQ(iconHides, 1);
    EXPECT_EQ(save::read(save::enterBgTimeAt), harness.clock().nowSeconds());
    EXPECT_EQ(harness.audio().log().at(0).op, "pauseAllEffects");
    EXPECT_EQ(methodsOf(calls), (std::vector<std::string>{"pause", "pause", "startTask", "pause"}));
}

TEST_F(Lifecycle, TheRecordNoticeComesOnlyWhenTheRecordIsWithinFourHours) {
    struct Case {
        double gapInSeconds;  // record - stock, in seconds of production
        double rate;
        std::vector<HostCall> notice;  // after the invasion notices
    };
    // A gap of 600 s is raised to a delay of 1800 and has no cancel of its own before it.
    // Fractions are cut, so 7200.9 gives 7200. The four-hour limit is exclusive: 14399 is
    // announced, 14400 is not.
    const Case cases[] = {
        {600, 100, {show(kRecord, 1800, 202)}},
        {7200, 100, {cancel(202), show(kRecord, 7200, 202)}},
        {7200.9, 100, {cancel(202), show(kRecord, 7200, 202)}},
        {14399, 100, {cancel(202), show(kRecord, 14399, 202)}},
        {20000, 100, {}},
        {14400, 100, {}},
        {600, 0, {}},
        {-10, 100, {}},  // past the record already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gapInSeconds << " s at rate " << c.rate);
        calls.forget();
        save::write(save::productRate, c.rate);
        save::write(save::chinsuko, 5000.0);
        // Turns seconds into stock: 7200 s at rate 100 puts the record at 725000. At rate 0 the
        // factor is 1, so the record still lies ahead and the zero rate alone has to suppress the
        // notice.
        save::write(save::maxPossessionChinsuko, 5000.0 + c.gapInSeconds * (c.rate ? c.rate : 1));
        shell.applicationDidEnterBackground();
        std::vector<HostCall> got = noticeCalls(calls);
        // A leave first makes 9 clearing cancels, then 8 cancel and show pairs, 25 calls in all.
        // Fewer would put begin() + 25 past the end, so the test stops here.
        ASSERT_GE(got.size(), 25u);
        EXPECT_EQ(std::vector<HostCall>(got.begin() + 25, got.end()), c.notice);
    }
}

TEST_F(Lifecycle, ReturningSettlesThenResumesSoundAdsAndAnalytics) {
    save::write(save::productRate, 100.0);
    shell.applicationDidEnterBackground();
    harness.advanceClock(3600);
    // Both logs are emptied so that the checks below see the return alone, not the leave before
    // it.
    calls.forget();
    harness.audio().clearLog();
    shell.applicationWillEnterForeground();

    // An hour at rate 100 is 360000 at full production; the absence is credited with a fiftieth of
    // that.
    EXPECT_EQ(save::read(save::chinsuko), 7200);
    // As many calls as the clearing cancels, 101 to 108 and 202.
    EXPECT_EQ(noticeCalls(calls).size(), 9u);
    EXPECT_EQ(harness.audio().log().at(0).op, "resumeAllEffects");
    EXPECT_EQ(methodsOf(calls),
              (std::vector<std::string>{"resume", "resume", "stopTask", "resume"}));
}

TEST_F(Lifecycle, LaunchSetsUpThenCountsAnAbsenceBeforeTheFirstScene) {
    // Stands in for a leave in an earlier run, which the launch must settle as a return would.
    save::write(save::enterBgTimeAt, harness.clock().nowSeconds() - 3600);
    save::write(save::productRate, 100.0);
    // A value the stock would not take, so a factory that never runs fails the check.
    double stockSeenByTheScene = -1;
    shell.applicationDidFinishLaunching([&stockSeenByTheScene] {
        stockSeenByTheScene = save::read(save::chinsuko);
        return kiln::Scene::create();
    });
    EXPECT_EQ(stockSeenByTheScene, 7200);
    // One setup call and nine cancels; this also guards the indexing below.
    ASSERT_GE(calls.all().size(), 10u);
    EXPECT_EQ(calls.all()[0].method, "setup");
    EXPECT_EQ(calls.all()[1], cancel(101));
    EXPECT_NE(harness.engine().director().getRunningScene(), nullptr);
    const auto& paths = harness.engine().files().getSearchPaths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), "SE"), paths.end());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "BGM"), paths.end());
}

TEST_F(Lifecycle, ALaunchAfterAForegroundQuitCountsNothing) {
    save::write(save::productRate, 100.0);
    launch();
    EXPECT_EQ(save::read(save::chinsuko), 0);
    EXPECT_EQ(methodsOf(calls), (std::vector<std::string>{"setup"}));
    EXPECT_TRUE(noticeCalls(calls).empty());
}

TEST_F(Lifecycle, TheEngineHooksRunTheShellOncePerLeaveAndReturn) {
    save::write(save::productRate, 100.0);
    launch();
    harness.engine().enterBackground();
    harness.engine().enterBackground();  // already away: nothing more
    harness.advanceClock(3600);
    harness.engine().enterForeground();
    harness.engine().enterForeground();
    EXPECT_EQ(save::read(save::chinsuko), 7200);
    const std::vector<std::string> methods = methodsOf(calls);
    // A leave makes one startTask and a return one stopTask, while pause and resume come three
    // times each, so these two count the runs directly.
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "startTask"), 1);
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "stopTask"), 1);
}

}  // namespace

// The return from the background: offline production, the shells' settling
// of the invasions, the notices cancelled, and the once-only rule.
#include <gtest/gtest.h>

#include "core/game_events.h"
#include "core/save_data.h"
#include "shell/app_shell.h"
#include "tests/harness/harness.h"
#include "tests/harness/host_calls.h"

namespace {

using milfos::test::HostCall;
using milfos::test::HostCalls;

constexpr double kHour = 3600;

// The nine cancels of a return, in their order.
std::vector<HostCall> allCancels() {
    // The list is compared as a whole with the recorded calls, so a missing, extra or reordered
    // cancel fails the test, as does a changed class, method or signature.
    std::vector<HostCall> cancels;
    for (int id : {101, 102, 103, 104, 105, 106, 107, 108, 202}) {
        cancels.push_back({"jp.co.kavori.nimbobase.adaptors.LocalNotification",
                           "cancelLocalNotification",
                           "(I)V",
                           {id},
                           false});
    }
    return cancels;
}

class BackgroundReturn : public ::testing::Test {
protected:
    milfos::test::Harness harness;
    HostCalls calls;
    int invasionEvents = 0;
    // This is initialised after the harness and the counter, which are declared above it, so the
    // handler has a counter to raise from the start.
    kiln::ListenerId listener =
        game_event::listen(game_event::fromAppShellFormationUkon,
                           [this](const kiln::EventCustom&) { ++invasionEvents; });

    // The destructor's body runs before the members go, so the listener is taken off while the
    // counter it writes to still exists.
    ~BackgroundReturn() override { game_event::stopListening(listener); }

    // Left `away` seconds ago with this rate, stock and shells.
    void leftAgo(double away, double rate, double stock, int shells) {
        // The leave is counted back from the harness's clock, so nothing has to wait. A negative
        // absence puts the leave in the future, as if the clock had been set back since. The gross
        // gets a marker value that the tests can recognise afterwards.
        const int64_t now = harness.clock().nowSeconds();
        save::write(save::enterBgTimeAt, now - static_cast<int64_t>(away));
        save::write(save::productRate, rate);
        save::write(save::chinsuko, stock);
        save::write(save::shooter, shells);
        save::write(save::grossChinsuko, 123.0);
    }
};

TEST_F(BackgroundReturn, TheAbsenceProducesAndTheShellsSettleItsInvasions) {
    struct Case {
        const char* what;
        double away;
        double rate;
        int shells;
        double stock;  // after
        int shellsLeft;
        int events;
        AwayReport report;
    };
    // At rate 100 the absence makes 2 a second, so an hour gives 7200. Invasions come one per
    // 21600 seconds: 13 hours hold two, and one second short of a period holds none. Ten days
    // would hold 40, but are capped at 8, and the gain at 1,440,000. Each shell stops one invasion
    // and is used up; each of the rest costs 1000 at this rate. So 3 shells against 8 leave 5
    // through and a loss of 5000.
    const Case cases[] = {
        {"one hour at 100", kHour, 100, 2, 7200, 2, 0, {3600, 7200, 0, 0, 0}},
        {"ten days: capped, 8 periods, 5 got through",
         240 * kHour,
         100,
         3,
         1'440'000 - 5000,
         0,
         1,
         {864000, 1'440'000, 3, 5, 5000}},
        {"13 hours, 2 shells for 2 periods",
         13 * kHour,
         100,
         2,
         93'600,
         0,
         0,
         {46800, 93'600, 2, 0, 0}},
        {"just under one period", 21599, 100, 0, 43'198, 0, 0, {21599, 43'198, 0, 0, 0}},
        {"one period, no shells", 21600, 100, 0, 43'200 - 1000, 0, 1, {21600, 43'200, 0, 1, 1000}},
        {"rate 0: nothing made, invasions cost nothing",
         30 * kHour,
         0,
         1,
         0,
         0,
         1,
         {108000, 0, 1, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The save, the counter and the recorded calls are shared by the cases, so each turn
        // clears or rewrites them before it starts.
        invasionEvents = 0;
        calls.forget();
        leftAgo(c.away, c.rate, 0, c.shells);
        AppShell shell;
        AwayReport report = shell.BackgroundReturnCalc();

        EXPECT_DOUBLE_EQ(save::read(save::chinsuko), c.stock);
        EXPECT_EQ(save::read(save::shooter), c.shellsLeft);
        // The event is sent once for a return with any invasion that got through, not once for
        // each: five of them still make one event.
        EXPECT_EQ(invasionEvents, c.events);
        EXPECT_EQ(report.secondsAway, c.report.secondsAway);
        EXPECT_DOUBLE_EQ(report.gain, c.report.gain);
        EXPECT_EQ(report.repelled, c.report.repelled);
        EXPECT_EQ(report.gotThrough, c.report.gotThrough);
        EXPECT_DOUBLE_EQ(report.loss, c.report.loss);
        // Never part of the gross; always once only; the notices always go.
        EXPECT_EQ(save::read(save::grossChinsuko), 123.0);
        EXPECT_EQ(save::read(save::enterBgTimeAt), 0);
        EXPECT_EQ(calls.all(), allCancels());
    }
}

TEST_F(BackgroundReturn, AClockSetBackGivesNothingButStillCancels) {
    // The leave is stamped five hours ahead of the clock. The absence then counts as 0 rather than
    // as negative, which would take stock away, and the shell stays unused.
    leftAgo(-5 * kHour, 100, 50, 1);
    AppShell shell;
    AwayReport report = shell.BackgroundReturnCalc();
    EXPECT_EQ(report.secondsAway, 0);
    EXPECT_FALSE(report.worthTelling());
    EXPECT_EQ(save::read(save::chinsuko), 50);
    EXPECT_EQ(save::read(save::shooter), 1);
    EXPECT_EQ(invasionEvents, 0);
    // The stamp is cleared even though it was no use; left in place, it would count as an absence
    // once the clock had passed it.
    EXPECT_EQ(save::read(save::enterBgTimeAt), 0);
    EXPECT_EQ(calls.all(), allCancels());
}

TEST_F(BackgroundReturn, ASecondReturnWithoutALeaveAddsNothing) {
    leftAgo(kHour, 100, 0, 0);
    int told = 0;
    AppShell shell([&told](const AwayReport&) { ++told; });
    shell.BackgroundReturnCalc();
    // The first return has set the stamp to 0. Ten hours later that has to be read as "no leave",
    // not as a leave at the start of the epoch, so the stock stays at the 7200 of the first hour.
    harness.advanceClock(10 * kHour);
    AwayReport second = shell.BackgroundReturnCalc();
    EXPECT_EQ(second.secondsAway, 0);
    EXPECT_EQ(save::read(save::chinsuko), 7200);
    EXPECT_EQ(told, 1) << "a return with nothing to tell tells nothing";
}

TEST_F(BackgroundReturn, AnAbsenceAcross2038Counts) {
    const int64_t left = int64_t{1} << 31;  // 2038-01-19, one past the 32-bit end
    // Only the clock and the stamp lie past the 32-bit range; the difference is a plain hour,
    // which at rate 100 gives 7200. Cutting either value to 32 bits would spoil it.
    harness.clock().set(static_cast<double>(left + 3600));
    save::write(save::enterBgTimeAt, left);
    save::write(save::productRate, 100.0);
    AppShell shell;
    EXPECT_EQ(shell.BackgroundReturnCalc().secondsAway, 3600);
    EXPECT_EQ(save::read(save::chinsuko), 7200);
}

TEST(AwayNoticeLines, SayWhatTheAbsenceBroughtInEitherLanguage) {
    const Texts& ja = textsFor(kiln::Language::Japanese);
    // 864000 seconds are exactly ten days, and the hours are written even when they are 0.
    EXPECT_EQ(awayNoticeLines({864000, 1'440'000, 3, 5, 5000}, ja),
              (std::vector<std::string>{"おかえりなさい、艦長！", "留守にしていた時間　10日0時間",
                                        "生産したちんすこう　+1,440,000",
                                        "自動迎撃砲弾で撃退したうこん　3体",
                                        "侵入したうこん　5体　ちんすこう -5,000"}));
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, and the seconds are dropped. The gain of
    // 74.6 is rounded to 75. With no invasions, both of their lines are left out.
    EXPECT_EQ(awayNoticeLines({3725, 74.6, 0, 0, 0}, ja),
              (std::vector<std::string>{"おかえりなさい、艦長！", "留守にしていた時間　1時間2分",
                                        "生産したちんすこう　+75"}));
    // Below a minute the time is given in seconds. The greeting comes first, so index 1 is the
    // line with the time.
    EXPECT_EQ(awayNoticeLines({59, 0, 0, 0, 0}, ja)[1], "留守にしていた時間　59秒");

    const Texts& en = textsFor(kiln::Language::English);
    EXPECT_EQ(
        awayNoticeLines({864000, 1'440'000, 3, 5, 5000}, en),
        (std::vector<std::string>{
            "Welcome back, Captain!", "Time away: 10 d 0 h", "Chinsuko made: +1,440,000",
            "Ukon shot down by interceptor shells: 3", "Ukon that got in: 5, chinsuko -5,000"}));
    EXPECT_EQ(awayNoticeLines({3725, 0, 0, 0, 0}, en)[1], "Time away: 1 h 2 min");
    // Ten minutes show neither hours nor seconds: below an hour, minutes stand alone.
    EXPECT_EQ(awayNoticeLines({600, 0, 0, 0, 0}, en)[1], "Time away: 10 min");
    EXPECT_EQ(awayNoticeLines({59, 0, 0, 0, 0}, en)[1], "Time away: 59 s");
}

}  // namespace

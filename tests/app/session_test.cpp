/*
 * Runs whole sessions inside the test process and checks how scripts, signals, the save, sound and
 * ads act on them. Tests create a session, advance it a frame at a time and then look at its
 * clock, director, store or picture. Sixty frames make one second of game time, which is how
 * script times translate into the frame counts used here. In the fixture, start() has to come
 * first, since it creates the session that the other helpers use.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "app/hangup.h"
#include "app/session.h"
#include "app/window_run.h"
#include "engine/director/director.h"
#include "engine/media/image.h"
#include "engine/store/store.h"
#include "host/desktop/away_notice.h"
#include "tests/engine/store_test_files.h"
#include "tests/harness/harness.h"
#include "tests/harness/host_calls.h"

namespace {

// A fixed start, in seconds since 1970, keeps the results independent of the day the tests run.
constexpr double kStart = 1'800'000'000;

// A headless run of the demo, driven frame by frame by its script.
class HeadlessSession : public ::testing::Test {
protected:
    milfos::test::TempDir dir;
    // Declared after the directory and so destroyed before it, which lets the session close while
    // its save directory is still there.
    std::unique_ptr<milfos::app::Session> session;

    // The script is written and closed before the session is created, because the options carry
    // only its path. A second call overwrites the earlier script.
    void start(const std::string& script) {
        auto path = dir.path() / "run.txt";
        std::ofstream(path) << script;
        milfos::app::Options options;
        options.headless = true;
        options.demo = true;
        options.saveDir = dir.path();
        options.now = kStart;
        options.script = path;
        std::string error;
        session = milfos::app::Session::create(options, error);
        ASSERT_TRUE(session) << error;
    }

    // Advances until the given number of frames has run.
    void runTo(uint64_t frames) {
        // The target counts from the start of the session: runTo(30) followed by runTo(61) runs 31
        // more frames, and a target already reached runs none.
        while (session->frame() < frames) {
            ASSERT_TRUE(session->advance());
        }
    }
    double elapsed() { return session->engine().clock().now() - kStart; }
    bool paused() { return session->engine().director().isAnimationPaused(); }
};

TEST_F(HeadlessSession, TheWallClockStartsAtNowRunsWithGameTimeAndJumpsOnRequest) {
    start("at 1 clock +3600\n");
    EXPECT_DOUBLE_EQ(elapsed(), 0);
    runTo(30);
    EXPECT_NEAR(elapsed(), 0.5, 1e-4) << "half a second of game time, however fast it ran";
    runTo(61);
    // The jump is due at second 1, which is frame 60, so by frame 61 the clock shows the added
    // 3600 plus 61/60, about 3601.017 seconds.
    EXPECT_NEAR(elapsed(), 3600 + 61.0 / 60, 1e-3);
}

TEST_F(HeadlessSession, SoundIsSilentAndKeepsNoLogThatWouldGrowOverDaysOfPlay) {
    start("");
    // The pointer cast gives null for any other backend, which fails the check.
    EXPECT_TRUE(dynamic_cast<kiln::SilentAudio*>(&session->engine().audio()));
}

TEST_F(HeadlessSession, ScriptedBackgroundAndForegroundStopAndRestartTheGame) {
    start("at 1 background\nat 2 foreground\n");
    runTo(61);
    EXPECT_TRUE(paused());
    uint64_t frames = session->engine().director().getTotalFrames();
    runTo(120);
    EXPECT_EQ(session->engine().director().getTotalFrames(), frames) << "no game frames away";
    EXPECT_NEAR(elapsed(), 2, 1e-3) << "the script's time runs on in the background";
    // Foreground is due at second 2, so frame 120 still counts as away and frame 121 is the first
    // one back.
    runTo(121);
    EXPECT_FALSE(paused());
    EXPECT_GT(session->engine().director().getTotalFrames(), frames);
}

TEST_F(HeadlessSession, TheAwayCardWaitsForTheMainGame) {
    // The clock jump falls between leaving and returning, so 0.2 seconds of script time pass for
    // an hour away. The return at 0.7 is frame 42, well before the check at 120.
    start("at 0.5 background\nat 0.6 clock +3600\nat 0.7 foreground\n");
    runTo(120);
    EXPECT_EQ(session->engine().director().getOverlay().findByName(host::kAwayNoticeName), nullptr)
        << "not over the demo";
}

// SDL turns a terminate into SDL_QUIT; a hangup is held back for the run to take.
TEST_F(HeadlessSession, ASignalEndsTheRunAtTheNextFrame) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    struct sigaction terminate {};
    sigaction(SIGTERM, nullptr, &terminate);
    // With the default action still in place, raising SIGTERM would kill the test program, so the
    // test is skipped.
    if (terminate.sa_handler == SIG_DFL) {
        SDL_Quit();
        GTEST_SKIP() << "this SDL does not catch SIGTERM";
    }
    milfos::app::holdHangup();
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // Without this, start() would create the new session while the old one was still alive on
        // the same directory, as assignment destroys the old one only afterwards.
        session.reset();
        start("");
        runTo(7);
        raise(signal);
        milfos::app::runHeadless(*session);
        // The signal is raised after frame 7, which leaves room for one more frame at most.
        EXPECT_LE(session->frame(), 8u);
    }
    // Lets SIGHUP through again for later tests in this process.
    sigset_t hangup;
    sigemptyset(&hangup);
    sigaddset(&hangup, SIGHUP);
    pthread_sigmask(SIG_UNBLOCK, &hangup, nullptr);
    SDL_Quit();
}

TEST_F(HeadlessSession, AFinalCommitThatFailsFailsTheRun) {
    start("at 0 tap 360 700\n");
    runTo(5);
    RawSave other(dir.path() / "save.db");
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so no other connection can commit until
    // the ROLLBACK. The value set next gives the session something it has to write.
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    session->engine().store().setInt("late", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(session->finish());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot save"), std::string::npos);
    ASSERT_TRUE(other.exec("ROLLBACK"));
}

// The title asks for the bottom banner; the launch around it asks for nothing more.
TEST(Session, TheLaunchAsksForTheBottomBannerOnce) {
    // Made before the session, so calls during its creation are counted too.
    milfos::test::HostCalls calls;
    milfos::test::TempDir dir;
    milfos::app::Options options;
    options.headless = true;
    options.saveDir = dir.path();
    options.now = kStart;
    std::string error;
    auto session = milfos::app::Session::create(options, error);
    ASSERT_TRUE(session) << error;
    for (int frame = 0; frame < 10; ++frame) {
        ASSERT_TRUE(session->advance());
    }
    EXPECT_EQ(calls.of("showBottom").size(), 1u);
}

TEST(Session, WithoutASoundDeviceTheRunPlaysOnSilently) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    milfos::test::TempDir dir;
    milfos::app::Options options;
    // Headless stays off, since a headless session is silent anyway and would not show the
    // fallback.
    options.demo = true;
    options.saveDir = dir.path();
    std::string error;
    testing::internal::CaptureStderr();
    auto session = milfos::app::Session::create(options, error);
    std::string said = testing::internal::GetCapturedStderr();
    // Restored before the asserts, so a failure cannot leave the bad driver name to later tests. A
    // variable that was unset is unset again, not left empty.
    before ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(session) << error;
    EXPECT_TRUE(dynamic_cast<kiln::SilentAudio*>(&session->engine().audio()))
        << "the silent backend";
    EXPECT_EQ(said.rfind("milfos: no sound: ", 0), 0U) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    session->engine().audio().playEffect("buy.ogg");
    EXPECT_TRUE(session->advance());
}

// A capture the game asks for holds the game's own picture: the simulated
// banner the title asks for stays out of it, while a script's screenshot
// shows the window with it.
TEST(Session, TheGamesCaptureLeavesTheSimulatedAdsOut) {
    milfos::test::TempDir dir;
    milfos::app::Options options;
    options.headless = true;
    options.saveDir = dir.path();
    options.now = kStart;
    std::string error;
    auto session = milfos::app::Session::create(options, error);
    ASSERT_TRUE(session) << error;
    for (int frame = 0; frame < 240; ++frame) {  // past the splash, the banner up
        ASSERT_TRUE(session->advance());
    }
    std::string saved;
    // The callback writes to a local by reference, so it has to run while this test is still
    // active. A failed capture leaves the string empty, just like one that never happened.
    session->engine().director().requestCapture(
        (dir.path() / "capture.png").string(),
        [&saved](bool ok, const std::string& path) { saved = ok ? path : ""; });
    // One frame must be enough to serve the request, or the next assert fails.
    ASSERT_TRUE(session->advance());
    ASSERT_FALSE(saved.empty());
    auto capture = kiln::decodeImageFile(saved);
    auto game = session->drawOffscreen(kiln::Director::View::Game);
    auto window = session->drawOffscreen(kiln::Director::View::Window);
    ASSERT_TRUE(capture && game && window);
    // No frame runs between the capture and the two drawings, so all three show the same moment
    // and the game's pixels can be compared exactly.
    EXPECT_EQ(capture->rgba, game->rgba);
    // The banner stands on the bottom 100 rows of the window's view.
    const std::size_t foot = static_cast<std::size_t>(1180) * 720 * 4;
    // The offset is 1180 rows * 720 pixels * 4 bytes = 3398400, and the 100 rows after it make
    // 288000 bytes. One differing byte there is enough to pass.
    EXPECT_FALSE(
        std::equal(game->rgba.begin() + foot, game->rgba.end(), window->rgba.begin() + foot))
        << "the window shows the banner";
}

}  // namespace

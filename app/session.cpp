/*
 * Builds and runs one game session from the command-line options, in a window or headless. create
 * checks the script, paths and outputs, takes the save lock, then makes the clock, engine, host
 * and shell in that order, giving up at the first failure. advance then plays one frame per call
 * until it returns false, and finish takes the exit screenshot and commits the save. A script acts
 * on the session through the methods at the end, which pass its commands to the director, engine
 * or clock. frame_ ties these together: it times the script, the host log and the frame limit.
 */
#include "app/session.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "app/asset_location.h"
#include "app/demo_scene.h"
#include "app/exit_status.h"
#include "app/hangup.h"
#include "app/locale_language.h"
#include "app/save_files.h"
#include "app/script.h"
#include "core/save_data.h"
#include "engine/backend/sdl/capture.h"
#include "engine/backend/sdl/offscreen_frame.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/base/clock.h"
#include "engine/director/director.h"
#include "engine/io/files.h"
#include "engine/store/save_lock.h"
#include "engine/store/store.h"
#include "game/title/title_scene.h"
#include "host/desktop/simulated_ads.h"
#include "platform/ad_manager.h"
#include "texts/texts.h"

namespace milfos::app {

namespace {

constexpr float kFrame = kiln::Director::kFrameInterval;

// Says where a screenshot went; the capture itself says why one failed.
bool reportCapture(bool ok, const std::string& path) {
    if (!ok) {
        return false;
    }
    // The flush brings out a write error now rather than at exit; a path that could not be printed
    // counts as a failed capture.
    if (std::printf("screenshot: %s\n", path.c_str()) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "milfos: cannot say on standard output where %s went: %s\n",
                     path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

// The first output the run is asked for that would land on one of the
// save's own files, as a message; empty when there is none.
std::string outputOverSave(const Options& options, const std::optional<Script>& script,
                           const std::filesystem::path& saveDir) {
    std::vector<std::pair<std::string, std::filesystem::path>> outputs;
    if (options.screenshot) {
        outputs.emplace_back("--screenshot", *options.screenshot);
    }
    if (options.hostLog) {
        outputs.emplace_back("--host-log", *options.hostLog);
    }
    // Looks through the whole script ahead of the run, so a screenshot late in it is refused at
    // the start and not halfway. A script is loaded only when options.script is set, which makes
    // the dereference below valid.
    for (const ScriptCommand& command : script ? script->commands : std::vector<ScriptCommand>{}) {
        if (command.kind == ScriptCommand::Kind::Screenshot) {
            outputs.emplace_back(
                options.script->string() + ":" + std::to_string(command.line) + ": screenshot",
                command.path);
        }
    }
    for (const auto& [option, path] : outputs) {
        if (std::string own = saveFileAt(path, saveDir); !own.empty()) {
            return option + " " + path.string() + " is " + own +
                   "; not starting, so that it is not written over";
        }
    }
    return {};
}

}  // namespace

std::unique_ptr<Session> Session::create(const Options& options, std::string& error, int* status) {
    int ignored = 0;
    int& exitStatus = status ? *status : ignored;
    // Most early failures are the user's to mend, so bad usage is the starting value and other
    // failures replace it. It stays set on success too, so callers should look at it only when
    // they get null.
    exitStatus = kExitBadUsage;
    std::unique_ptr<Session> session(new Session());
    session->headless_ = options.headless;
    session->frameLimit_ = options.frames;
    if (options.screenshot) {
        session->exitScreenshot_ = options.screenshot->string();
    }
    std::optional<Script> script;
    if (options.script) {
        script = loadScript(*options.script);
        if (!script->error.empty()) {
            error = script->error;
            return nullptr;
        }
    }
    auto assets = locateAssets(options.assetDir, error);
    // Without assets the save directory is not looked for, so the single test below covers both
    // and error tells which one failed.
    auto saveDir = assets ? saveDirFor(options.saveDir, error) : std::nullopt;
    if (!saveDir) {
        return nullptr;
    }
    // Has to come before the host log is opened, since that is one of the outputs checked.
    if (error = outputOverSave(options, script, *saveDir); !error.empty()) {
        return nullptr;
    }
    if (script) {
        // Moved only now, because outputOverSave still needed the commands.
        session->script_.emplace(std::move(script->commands));
    }

    kiln::Engine::Options engineOptions;
    engineOptions.assetRoot = *assets;
    engineOptions.writableDir = *saveDir;
    bool heldByOther = false;
    // The session keeps the lock as a member, so it is held for the whole run and let go if create
    // gives up later.
    session->lock_ = kiln::SaveLock::acquire(engineOptions.writableDir, heldByOther, error);
    if (!session->lock_) {
        exitStatus = heldByOther ? kExitBadUsage : kExitFailure;
        return nullptr;
    }
    // Only once the save is ours: a copy refused as already running must not
    // empty the running copy's log.
    if (options.hostLog) {
        // The log's time source outlives this function, so it captures the Session itself and not
        // the local unique_ptr. The object stays at the same address when ownership moves to the
        // caller. Frame 120 is logged as 120 * kFrame seconds.
        Session* run = session.get();
        session->hostLog_ = host::CallLog::open(
            *options.hostLog, [run] { return static_cast<double>(run->frame_) * kFrame; }, error);
        if (!session->hostLog_) {
            return nullptr;
        }
        session->hostLog_->attach(host::Registry::get());
    }
    engineOptions.seed = options.seed.value_or(std::random_device{}());
    engineOptions.language = options.language.value_or(
        localeLanguage([](const char* name) -> const char* { return std::getenv(name); }));
    // Kept because an unseeded run draws its seed at random, and engineOptions is moved away
    // below.
    session->seed_ = engineOptions.seed;
    auto clock = std::make_unique<RunClock>(
        options.now.value_or(kiln::SystemClock().now()),
        options.headless ? RunClock::Follows::GameTime : RunClock::Follows::RealTime);
    // The engine takes ownership of the clock; this plain pointer stays for tick and jump, which
    // need the RunClock type, and is valid only while the engine lives.
    session->clock_ = clock.get();
    engineOptions.clock = std::move(clock);
    if (!options.headless) {
        engineOptions.audio = kiln::SdlAudio::open();
    }
    // Covers both a headless run, which opens no sound device, and a window run where opening gave
    // none.
    if (!engineOptions.audio) {
        engineOptions.audio = std::make_unique<kiln::SilentAudio>();
    }
    session->engine_ = std::make_unique<kiln::Engine>(std::move(engineOptions));
    // Asked right after the engine is made, before the host and shell exist, so no scene is
    // started on a save the store refused.
    if (const std::string& refusal = session->engine_->store().refusal(); !refusal.empty()) {
        error = "not starting, so that nothing is played from defaults over the save";
        exitStatus = kExitFailure;
        return nullptr;
    }
    kiln::Engine& engine = *session->engine_;
    session->host_ = std::make_unique<host::DesktopHost>(host::DesktopHost::Options{
        .headless = options.headless,
        .alertAnswer = options.alertAnswer,
        .now = [&engine] { return engine.clock().now(); },
        .notificationsOn = [] { return save::read(save::localNotificationFlg); },
        .analyticsLog = options.analyticsLog.value_or(
            std::filesystem::path(engine.files().getWritablePath()) / "analytics.log"),
    });
    host::DesktopHost& desktop = *session->host_;
    if (options.ads) {
        host::addSimulatedAds(desktop);
    }
    if (options.seed) {
        AdManager::SeedInstance(*options.seed);  // a seeded run repeats its ads too
    }
    Session* run = session.get();
    // The report is only held here; advance hands it on through awayCard_.update after a frame has
    // been stepped.
    session->shell_ = std::make_unique<AppShell>(
        [run](const AwayReport& report) { run->awayCard_.hold(awayNoticeLines(report, texts())); });
    session->shell_->applicationDidFinishLaunching(options.demo ? createDemoScene
                                                                : TitleScene::createScene);
    return session;
}

// The frame and its textures go before the engine they were drawn from.
Session::~Session() {
    offscreen_.reset();
}

// frame_ counts finished frames, so a limit of 100 plays frames 0 to 99 and a limit of 0 plays
// none.
bool Session::over() const {
    return quitting_ || (frameLimit_ && frame_ >= *frameLimit_);
}

bool Session::advance() {
    // One system call a frame, so that a hangup is answered however slow frames are.
    if (takeHangup()) {
        quit();
    }
    if (over()) {
        return false;
    }
    host_->update();
    if (script_) {
        // Runs ahead of stepFrame so that a command takes effect in the frame it is timed for. A
        // quit among the commands ends the run before that frame is stepped or counted.
        script_->beforeFrame(frame_, *this);
        if (over()) {
            return false;
        }
    }
    engine_->stepFrame(kFrame);
    awayCard_.update(engine_->director(), *host_);
    // Game time moves only after the step, so a frame sees the time at which it starts. In a
    // window the clock follows real time and must not be ticked as well.
    if (headless_) {
        clock_->tick(kFrame);
    }
    ++frame_;
    // In a window, the window loop serves captures from the frame it shows.
    kiln::Director& director = engine_->director();
    if (headless_ && director.hasCaptureRequests()) {
        kiln::serveCaptures(director,
                            [this](kiln::Director::View view) { return drawOffscreen(view); });
    }
    return true;
}

std::optional<kiln::Image> Session::drawOffscreen(kiln::Director::View view) {
    // Made when a picture is first needed and then reused. After a failure it stays empty, so the
    // next request tries again.
    if (!offscreen_) {
        offscreen_ = kiln::OffscreenFrame::createAtDesignSize();  // says why when it cannot
        if (!offscreen_) {
            return std::nullopt;
        }
    }
    return offscreen_->draw(engine_->director(), view);
}

bool Session::finish(std::optional<kiln::Image> frame) {
    bool saved = true;
    std::string full;
    if (exitScreenshot_) {
        // A caller that already has the last frame passes it in; otherwise it is drawn here, while
        // the engine is still running.
        if (!frame) {
            frame = drawOffscreen();
        }
        std::error_code ec;
        // Made absolute so that the printed path holds wherever it is read; if that fails, the
        // path is used as given.
        full = std::filesystem::absolute(*exitScreenshot_, ec).string();
        if (ec) {
            full = *exitScreenshot_;
        }
        saved = frame && kiln::saveCapture(*frame, full);
    }
    // Closing the window, or the end of a headless run, is leaving the app:
    // the next launch counts the absence, as a phone does for an app ended
    // in the background. The last commit comes before anything is printed,
    // which a closed pipe could fail.
    engine_->enterBackground();
    const bool committed = engine_->shutdown();
    // Kept apart from the commit's result, so that a failed commit does not skip the screenshot's
    // report.
    const bool reported = !exitScreenshot_ || reportCapture(saved, full);
    // True only when the save was committed, the exit screenshot was written and reported, no
    // scripted capture failed and the host log has no error.
    return committed && reported && !captureFailed_ && !(hostLog_ && hostLog_->failed());
}

// Touches, wheel turns and keys are queued with the director; as the script runs just before
// stepFrame, they are waiting when the frame begins.
void Session::touch(kiln::TouchPhase phase, kiln::Vec2 designPoint) {
    engine_->director().queueTouch(phase, designPoint);
}

void Session::wheel(kiln::Vec2 designPoint, float notches) {
    engine_->director().queueWheel(designPoint, notches);
}

void Session::key(kiln::Key key) {
    engine_->director().queueKey(key);
}

void Session::enterBackground() {
    engine_->enterBackground();
}

void Session::enterForeground() {
    engine_->enterForeground();
}

// Changes the clock's offset but not frame_, so later script commands keep their times even after
// a long jump.
void Session::advanceClock(double seconds) {
    clock_->jump(seconds);
}

void Session::screenshot(const std::string& path) {
    engine_->director().requestCapture(
        path,
        [this](bool ok, const std::string& full) { captureFailed_ |= !reportCapture(ok, full); },
        kiln::Director::View::Window);
}

}  // namespace milfos::app

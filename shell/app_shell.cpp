#include "shell/app_shell.h"

#include <algorithm>

#include "core/game_events.h"
#include "core/save_data.h"
#include "core/save_repair.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "framework/adaptors/ad_lifecycle.h"
#include "game/main/production.h"
#include "platform/local_notification.h"
#include "shell/leave_notices.h"

AppShell::AppShell(ReturnListener onReturn) : onReturn_(std::move(onReturn)) {}

// The window, the 720 x 1280 show-all design space and the 60 frames a
// second are the engine's own; the rest is set here.
bool AppShell::applicationDidFinishLaunching(const SceneMaker& makeScene) {
    kiln::Engine& engine = kiln::Engine::get();
    engine.setLifecycle({[this] { applicationDidEnterBackground(); },
                         [this] { applicationWillEnterForeground(); }});
    engine.files().addSearchPath("SE");
    engine.files().addSearchPath("BGM");

    analytics_.setup("");

    // Before anything reads the save, so that the return below and the
    // title see only values the game can play with.
    save::repairHostileValues();

    // Ended while in the background: the absence counts up to this launch.
    if (save::read(save::enterBgTimeAt) > 0) {
        BackgroundReturnCalc();
    }
    engine.director().runWithScene(makeScene());
    return true;
}

// The engine commits the store and stops the frame loop after this.
void AppShell::applicationDidEnterBackground() {
    game_event::send(game_event::fromAppShellAdMovieIconHide);
    kiln::Engine& engine = kiln::Engine::get();
    save::write(save::enterBgTimeAt, engine.clock().nowSeconds());
    engine.audio().pauseAllEffects();
    save::flush();

    clearAllNotification();
    leave_notices::schedule();

    NendModule::pause();
    AdImobileCommon::pause();
    AdAdcropsTaskControll::startTask();
    analytics_.pause();
}

// The engine restarts the frame loop after this.
void AppShell::applicationWillEnterForeground() {
    BackgroundReturnCalc();
    kiln::Engine::get().audio().resumeAllEffects();
    NendModule::resume();
    AdImobileCommon::resume();
    AdAdcropsTaskControll::stopTask();
    analytics_.resume();
}

AwayReport AppShell::BackgroundReturnCalc() {
    AwayReport report;
    // Without a leave on record there is no absence to count: a second return
    // adds nothing. A clock set back counts as no time away.
    const int64_t left = save::read(save::enterBgTimeAt);
    if (left > 0) {
        report.secondsAway = std::max<int64_t>(kiln::Engine::get().clock().nowSeconds() - left, 0);
    }

    const Production::Absence absence =
        Production::settleAbsence(report.secondsAway, save::read(save::shooter));
    report.gain = absence.gain;
    report.repelled = absence.repelled;
    report.gotThrough = absence.gotThrough;
    report.loss = absence.loss;
    clearAllNotification();
    if (absence.gotThrough > 0) {
        game_event::send(game_event::fromAppShellFormationUkon);
    }
    save::write(save::enterBgTimeAt, int64_t{0});
    save::write(save::shooter, absence.shellsLeft);
    save::flush();

    if (onReturn_ && report.worthTelling()) {
        onReturn_(report);
    }
    return report;
}

void AppShell::clearAllNotification() {
    for (int i = 0; i < leave_notices::kInvasions; ++i) {
        LocalNotification::cancel(leave_notices::kFirstInvasionId + i);
    }
    LocalNotification::cancel(leave_notices::kRecordId);
}

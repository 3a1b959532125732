#pragma once

#include <functional>
#include <memory>

#include "platform/igaworks_helper.h"
#include "shell/away_report.h"

namespace kiln {
class Scene;
}

// What the engine calls when the app starts, goes to the background and comes
// back. Away from the game, the works goes on producing: the return adds that
// production and lets the stored shells settle the invasions of the absence.
class AppShell {
public:
    using SceneMaker = std::function<std::shared_ptr<kiln::Scene>()>;
    using ReturnListener = std::function<void(const AwayReport&)>;

    // Told after every return that had something to tell.
    explicit AppShell(ReturnListener onReturn = {});

    // The launch steps, in order; the first scene comes from makeScene.
    // Also installs the background and foreground hooks in the engine.
    bool applicationDidFinishLaunching(const SceneMaker& makeScene);
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    AwayReport BackgroundReturnCalc();
    static void clearAllNotification();

private:
    IgaworksHelper analytics_;
    ReturnListener onReturn_;
};

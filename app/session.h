#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/away_card.h"
#include "app/options.h"
#include "app/run_clock.h"
#include "app/script_player.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/media/image.h"
#include "host/call_log.h"
#include "host/desktop/desktop_host.h"
#include "shell/app_shell.h"

namespace kiln {
class OffscreenFrame;
class SaveLock;
}  // namespace kiln

namespace milfos::app {

// One run of the game: the engine, its clock, the script and the stop
// conditions, advanced one game frame of 1/60 s at a time by a window loop or
// the headless loop.
class Session final : private ScriptTarget {
public:
    // nullptr and a message in error when the options cannot be served
    // (unreadable script, missing asset directory, a save already in use or
    // left untouched); status then holds the exit status that fits.
    static std::unique_ptr<Session> create(const Options& options, std::string& error,
                                           int* status = nullptr);
    ~Session() override;

    kiln::Engine& engine() { return *engine_; }
    uint64_t frame() const { return frame_; }
    uint32_t seed() const { return seed_; }
    // The input a script gives: touches, wheel, keys, background, clock jumps.
    ScriptTarget& input() { return *this; }

    // One game frame: the script's input, the engine's step, captures asked
    // for. False (and nothing done) once the run is over.
    bool advance();
    bool over() const;
    void quit() override { quitting_ = true; }
    void enterBackground() override;
    void enterForeground() override;
    // The screenshot at exit (of the frame given, or else one drawn
    // offscreen), then the store's last commit. False when a screenshot of
    // the run or at exit could not be saved, or the last commit failed.
    bool finish(std::optional<kiln::Image> frame = std::nullopt);
    // The current frame at the design size, drawn in memory.
    std::optional<kiln::Image> drawOffscreen(
        kiln::Director::View view = kiln::Director::View::Window);

private:
    Session() = default;
    void touch(kiln::TouchPhase phase, kiln::Vec2 designPoint) override;
    void wheel(kiln::Vec2 designPoint, float notches) override;
    void key(kiln::Key key) override;
    void advanceClock(double seconds) override;
    void screenshot(const std::string& path) override;
    std::unique_ptr<kiln::SaveLock> lock_;  // outlives the engine and its last commit
    std::unique_ptr<host::CallLog> hostLog_;
    std::unique_ptr<host::DesktopHost> host_;
    std::unique_ptr<kiln::Engine> engine_;
    std::unique_ptr<AppShell> shell_;
    RunClock* clock_ = nullptr;  // owned by the engine
    std::optional<ScriptPlayer> script_;
    AwayCard awayCard_;
    std::unique_ptr<kiln::OffscreenFrame> offscreen_;
    std::optional<std::string> exitScreenshot_;
    std::optional<uint64_t> frameLimit_;
    bool headless_ = false;
    bool quitting_ = false;
    bool captureFailed_ = false;
    uint64_t frame_ = 0;
    uint32_t seed_ = 0;
};

}  // namespace milfos::app

// The milfos executable: reads the command line, then plays in a window or
// headless until the window closes, the script quits or the frames run out.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay_run.h"
#include "app/exit_status.h"
#include "app/hangup.h"
#include "app/options.h"
#include "app/save_commands.h"
#include "app/session.h"
#include "app/video_driver.h"
#include "app/window_place.h"
#include "app/window_run.h"

namespace {

const char* kHeadlessHint =
    "milfos: no display to open a window on. To play without one, run headless, e.g.\n"
    "  milfos --headless --seconds 60 --screenshot shot.png\n"
    "or give it a virtual display: xvfb-run -s \"-screen 0 1280x1024x24\" milfos\n";

// Looks only at the environment, before SDL starts, so a plain terminal gets the hint without an
// attempt to open a window. A variable set to an empty string counts as unset.
bool displayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // An explicit driver (offscreen, dummy, kmsdrm) needs no X or Wayland.
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe fails the write that meets it, which says so, instead of
    // ending the game before its last commit.
    std::signal(SIGPIPE, SIG_IGN);
    // Skips the program name. The views point into argv, which lasts for the whole run.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    milfos::app::CommandLine line = milfos::app::parseCommandLine(args);
    switch (line.action) {
        case milfos::app::CommandLine::Action::Help:
            std::fputs(milfos::app::usageText().c_str(), stdout);
            return 0;
        case milfos::app::CommandLine::Action::Version:
            std::printf("milfos %s\n", MILFOS_VERSION);
            return 0;
        case milfos::app::CommandLine::Action::Error:
            std::fprintf(stderr, "milfos: %s\nTry 'milfos --help'.\n", line.error.c_str());
            return milfos::app::kExitBadUsage;
        case milfos::app::CommandLine::Action::Run:
            break;
    }
    const milfos::app::Options& options = line.options;
    // Save commands come before the display check and SDL, so they work on a machine without a
    // screen. An empty result means no such command was given and the run goes on.
    if (auto status = milfos::app::runSaveCommand(options)) {
        return *status;
    }
    if (!options.headless && !displayAvailable()) {
        std::fputs(kHeadlessHint, stderr);
        return milfos::app::kExitBadUsage;
    }
    // Must stay ahead of SDL_Init, which may start threads: a thread inherits the signal mask in
    // force when it is created.
    milfos::app::holdHangup();
    // A headless run leaves the video subsystem out and so needs no display.
    Uint32 subsystems = options.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_Init(subsystems) != 0) {
        std::fprintf(stderr, "milfos: cannot start SDL: %s\n", SDL_GetError());
        if (!options.headless) {
            std::fputs(kHeadlessHint, stderr);
        }
        return milfos::app::kExitBadUsage;
    }
    if (!options.headless) {
        // The driver is known only once SDL has picked one, so this check cannot move up to the
        // earlier display test.
        std::string refusal = milfos::app::unseenDriverRefusal(SDL_GetCurrentVideoDriver());
        if (!refusal.empty()) {
            std::fprintf(stderr, "milfos: %s\n", refusal.c_str());
            std::fputs(kHeadlessHint, stderr);
            SDL_Quit();
            return milfos::app::kExitBadUsage;
        }
    }

    // Declared outside the block below, so that the session is destroyed before SDL_Quit while the
    // status survives for the return.
    int status = 0;
    {
        std::string error;
        int failure = 0;
        auto session = milfos::app::Session::create(options, error, &failure);
        if (!session) {
            std::fprintf(stderr, "milfos: %s\n", error.c_str());
            SDL_Quit();
            return failure;
        }
        // The window lives only inside the if chain and is gone before finish runs, so its last
        // picture is copied out here. It stays empty for the other kinds of run.
        std::optional<kiln::Image> lastFrame;
        // Tested before headless because parsing sets headless for autoplay too; the other order
        // would never reach the automatic player.
        if (options.autoplay) {
            status = milfos::app::runAutoplay(*session, options);
        } else if (options.headless) {
            milfos::app::runHeadless(*session);
        } else if (auto window = milfos::app::WindowRun::open(
                       *session, options.scale, milfos::app::windowPlaceFile(), error)) {
            window->run();
            if (options.screenshot) {
                lastFrame = window->finalFrame();
            }
        } else {
            std::fprintf(stderr, "milfos: %s\n", error.c_str());
            std::fputs(kHeadlessHint, stderr);
            status = milfos::app::kExitBadUsage;
        }
        // finish stands first in the condition so that it runs even after a failed run. Its own
        // failure sets the status only when nothing went wrong earlier, which keeps the first
        // cause.
        if (!session->finish(std::move(lastFrame)) && status == 0) {
            status = milfos::app::kExitFailure;
        }
    }
    SDL_Quit();
    return status;
}

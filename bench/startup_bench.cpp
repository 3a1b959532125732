// Start-up of the demo scene to its first presented frame, and peak memory.
// In process: SDL's video, the window, the engine, the scene, one game frame
// and its present, on the video driver in SDL_VIDEODRIVER (default offscreen).
// As a program: milfos run for one frame, windowed and headless, with the
// peak resident memory of that child process.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "app/window_run.h"

extern char** environ;

namespace {

std::filesystem::path scratchDir() {
    auto dir = std::filesystem::temp_directory_path() / "milfos-startup-bench";
    std::filesystem::create_directories(dir);
    return dir;
}

#ifdef MILFOS_BINARY
// The whole program for one frame: start, first frame, store commit, exit.
// Registered first: a child's peak memory on Linux counts the parent's at the
// time of the spawn, which is small only before the in-process runs.
void BM_ProgramOneFrame(benchmark::State& state, bool headless) {
    std::vector<std::string> args = {
        MILFOS_BINARY,         "--frames", "1", "--seed", "1", "--save-dir",
        scratchDir().string(), "--demo"};
    if (headless) {
        args.emplace_back("--headless");
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The bench's window is not the player's to remember.
    setenv("XDG_CONFIG_HOME", (scratchDir() / "config").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    long peakKiB = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, MILFOS_BINARY, nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start milfos");
            return;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("milfos failed");
            return;
        }
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    state.counters["peak_rss_MiB"] = static_cast<double>(peakKiB) / 1024.0;
    state.counters["spawner_rss_MiB"] = static_cast<double>(self.ru_maxrss) / 1024.0;
}
BENCHMARK_CAPTURE(BM_ProgramOneFrame, windowed, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ProgramOneFrame, headless, true)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

void BM_StartupToFirstFrameInProcess(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The bench's window is not the player's to remember.
    setenv("XDG_CONFIG_HOME", (scratchDir() / "config").c_str(), 1);
    milfos::app::Options options;
    options.saveDir = scratchDir();
    options.seed = 1;
    options.scale = 0.5f;
    options.demo = true;
    for (auto _ : state) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        {
            std::string error;
            auto session = milfos::app::Session::create(options, error);
            auto window =
                session ? milfos::app::WindowRun::open(*session, options.scale, std::nullopt, error)
                        : nullptr;
            if (!window) {
                state.SkipWithError(error.c_str());
                return;
            }
            window->update();
            window->present();
            state.PauseTiming();
            session->finish();
        }
        SDL_Quit();
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartupToFirstFrameInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// What a window costs to leave open: CPU seconds per 10 s of wall time of the
// milfos program in a window (at the title, and at all belts), against a bare
// SDL loop of the same size that presents one full-window textured quad a
// frame at 60 frames a second, the least any game window could cost; the game
// at all belts in a window that has lost the focus; and the resident memory
// of a window left open at all belts for minutes.
// Needs a display (say, Xvfb :9 and DISPLAY=:9); without one each case skips.
// The window sizes are the arguments: width and height in pixels.
// MILFOS_PROGRAM names another build of the program to measure (an older one,
// say, for a before and after against the same floor).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr double kMeasuredSeconds = 10;

double cpuSecondsOfSelf() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// User and system time of a running child, from /proc (every thread counted).
double cpuSecondsOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) {
            ticks += std::stod(field);
        }
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool haveDisplay(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY (run under Xvfb)");
        return false;
    }
    return true;
}

// One run each at the two window sizes measured, timed by the wall clock.
void atBothSizes(benchmark::internal::Benchmark* b) {
    b->Args({541, 962})->Args({720, 1280})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}

// The floor: one textured quad over the whole window, presented, paced to 60
// frames a second as the game's loop is.
void BM_BareQuadLoop(benchmark::State& state) {
    if (!haveDisplay(state) || SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    SDL_Window* window =
        SDL_CreateWindow("bare quad", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    std::vector<uint32_t> pixels(720 * 1280);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = 0xff000000U | static_cast<uint32_t>(i * 2654435761U >> 8);
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 720, 1280);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 720 * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    for (auto _ : state) {
        const double cpuBefore = cpuSecondsOfSelf();
        const auto start = std::chrono::steady_clock::now();
        auto next = start;
        while (std::chrono::steady_clock::now() - start <
               std::chrono::duration<double>(kMeasuredSeconds)) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        state.counters["cpu_s_per_10s"] = cpuSecondsOfSelf() - cpuBefore;
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(BM_BareQuadLoop)->Apply(atBothSizes);

#ifdef MILFOS_BINARY
std::filesystem::path scratchDir() {
    auto dir = std::filesystem::temp_directory_path() / "milfos-window-cpu-bench";
    std::filesystem::create_directories(dir);
    return dir;
}

int runQuietly(std::vector<std::string> args, pid_t* running = nullptr) {
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return -1;
    }
    if (running) {
        *running = pid;
        return 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A save with every factory kind owned, all four belts running at the top.
std::filesystem::path allBeltsSave() {
    const auto path = scratchDir() / "all-belts.json";
    std::ofstream out(path);
    out << "{\"format\": \"milfos-save\", \"entries\": [\n"
           "{\"key\": \"openningDoneFlg\", \"type\": \"int\", \"value\": 1},\n"
           "{\"key\": \"OpeningEndFlag\", \"type\": \"bool\", \"value\": true},\n"
           "{\"key\": \"tutorialConditions\", \"type\": \"int\", \"value\": 6},\n"
           "{\"key\": \"_tutorialSubMarinTapCount\", \"type\": \"int\", \"value\": 15}";
    for (int kind = 0; kind < 11; ++kind) {
        out << ",\n{\"key\": \"" << 70000 + kind
            << "\", \"type\": \"int\", \"value\": " << (kind < 10 ? 120 - 10 * kind : 9092) << "}";
    }
    out << "\n]}\n";
    return path;
}

std::string program() {
    const char* other = std::getenv("MILFOS_PROGRAM");
    return other ? other : MILFOS_BINARY;
}

enum class Where { Title, AllBelts, AllBeltsUnfocused };

// A small window of the bench's own takes the focus from the game's, as a
// player switching to another program does, and keeps it while it lasts.
class FocusThief {
public:
    FocusThief() {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            window_ = SDL_CreateWindow("focus", 0, 0, 64, 64, 0);
            SDL_RaiseWindow(window_);
            SDL_SetWindowInputFocus(window_);
        }
    }
    ~FocusThief() {
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        SDL_Quit();
    }
    FocusThief(const FocusThief&) = delete;
    FocusThief& operator=(const FocusThief&) = delete;
    void holdFor(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            SDL_PumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

private:
    SDL_Window* window_ = nullptr;
};

// The program's command line for a window of the given width that stops
// after `seconds` of game time; empty when the save cannot be set up.
std::vector<std::string> windowArgs(benchmark::State& state, Where where, int w, int seconds) {
    const auto saveDir = scratchDir() / (where == Where::Title ? "title" : "belts");
    std::filesystem::remove_all(saveDir);
    std::filesystem::create_directories(saveDir);
    setenv("XDG_CONFIG_HOME", (scratchDir() / "config").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto script = scratchDir() / "leave-the-title.txt";
    std::ofstream(script) << "at 3.2 tap 360 640\n";
    std::vector<std::string> args = {program(),
                                     "--save-dir",
                                     saveDir.string(),
                                     "--scale",
                                     std::to_string(static_cast<double>(w) / 720.0),
                                     "--seconds",
                                     std::to_string(seconds),
                                     "--seed",
                                     "1",
                                     "--ads",
                                     "off"};
    if (where != Where::Title) {
        if (runQuietly({program(), "--save-dir", saveDir.string(), "--import-save",
                        allBeltsSave().string()}) != 0) {
            state.SkipWithError("cannot import the save");
            return {};
        }
        args.insert(args.end(), {"--script", script.string()});
    }
    return args;
}

// The program in a window for 4 s to settle and 10 s measured.
void windowCpu(benchmark::State& state, Where where) {
    if (!haveDisplay(state)) {
        return;
    }
    const auto args = windowArgs(state, where, static_cast<int>(state.range(0)), 16);
    if (args.empty()) {
        return;
    }
    for (auto _ : state) {
        pid_t pid = 0;
        if (runQuietly(args, &pid) != 0) {
            state.SkipWithError("cannot start milfos");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(4));
        std::optional<FocusThief> thief;
        if (where == Where::AllBeltsUnfocused) {
            thief.emplace();
            thief->holdFor(0.5);
        }
        const double before = cpuSecondsOf(pid);
        if (thief) {
            thief->holdFor(kMeasuredSeconds);
        } else {
            std::this_thread::sleep_for(std::chrono::duration<double>(kMeasuredSeconds));
        }
        state.counters["cpu_s_per_10s"] = cpuSecondsOf(pid) - before;
        int status = 0;
        waitpid(pid, &status, 0);
    }
}

void BM_WindowAtTheTitle(benchmark::State& state) {
    windowCpu(state, Where::Title);
}
void BM_WindowAtAllBelts(benchmark::State& state) {
    windowCpu(state, Where::AllBelts);
}
void BM_WindowAtAllBeltsUnfocused(benchmark::State& state) {
    windowCpu(state, Where::AllBeltsUnfocused);
}
BENCHMARK(BM_WindowAtTheTitle)->Apply(atBothSizes);
BENCHMARK(BM_WindowAtAllBelts)->Apply(atBothSizes);
BENCHMARK(BM_WindowAtAllBeltsUnfocused)->Apply(atBothSizes);

// Resident memory of a running child in MiB, from /proc (0 once it is gone).
double residentMiBOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string field;
    while (in >> field) {
        if (field == "VmRSS:") {
            double kib = 0;
            in >> kib;
            return kib / 1024;
        }
    }
    return 0;
}

// The program left open at all belts: after 20 s to settle, its resident
// memory every 10 s for the third argument's seconds. Memory that stays flat
// shows as a growth near 0 and a peak near the first figure.
void BM_WindowMemoryAtAllBelts(benchmark::State& state) {
    if (!haveDisplay(state)) {
        return;
    }
    constexpr int kSettleSeconds = 20;
    constexpr int kSampleSeconds = 10;
    const int measured = static_cast<int>(state.range(2));
    const auto args = windowArgs(state, Where::AllBelts, static_cast<int>(state.range(0)),
                                 kSettleSeconds + measured + 5);
    if (args.empty()) {
        return;
    }
    for (auto _ : state) {
        pid_t pid = 0;
        if (runQuietly(args, &pid) != 0) {
            state.SkipWithError("cannot start milfos");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(kSettleSeconds));
        const double first = residentMiBOf(pid);
        double peak = first;
        double last = first;
        for (int at = kSampleSeconds; at <= measured; at += kSampleSeconds) {
            std::this_thread::sleep_for(std::chrono::seconds(kSampleSeconds));
            last = residentMiBOf(pid);
            peak = std::max(peak, last);
        }
        state.counters["rss_mib_settled"] = first;
        state.counters["rss_mib_last"] = last;
        state.counters["rss_mib_peak"] = peak;
        state.counters["growth_mib_per_min"] = (last - first) * 60 / measured;
        int status = 0;
        waitpid(pid, &status, 0);
    }
}
BENCHMARK(BM_WindowMemoryAtAllBelts)
    ->Args({541, 962, 180})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
#endif

}  // namespace

// The main scene's costs: how fast it simulates headless (store writes and
// flushes of every tick included), what a drawn frame costs at the highest
// rates, when all four belts run, and what a tap on the stage costs then.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "engine/backend/sdl/offscreen_frame.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "game/main/main_game.h"

namespace {

constexpr int kFramesPerSecond = 60;

// A save directory of its own, removed afterwards.
class SaveDir {
public:
    SaveDir()
        : path_(std::filesystem::temp_directory_path() /
                ("milfos-bench-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path_);
    }
    ~SaveDir() { std::filesystem::remove_all(path_); }
    SaveDir(const SaveDir&) = delete;
    SaveDir& operator=(const SaveDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The main scene of a player who owns `ultimate` units of the last factory
// kind (4546 make a little over 1e11 a second), on a store in memory or on disk.
struct Game {
    Game(bool onDisk, int ultimate) {
        kiln::Engine::Options options;
        options.assetRoot = MILFOS_ASSET_DIR;
        options.storeInMemory = !onDisk;
        options.writableDir = dir.path();
        options.seed = 7;
        engine = std::make_unique<kiln::Engine>(std::move(options));
        save::write(save::openningDoneFlg, 1);
        save::write(save::factoryCount(10), ultimate);
        engine->director().runWithScene(MainGame::createScene());
    }
    void seconds(int s) {
        for (int i = 0; i < s * kFramesPerSecond; ++i) {
            engine->stepFrame(kiln::Director::kFrameInterval);
        }
    }
    std::size_t nodes() const { return engine->director().getRunningScene()->countNodes(); }

    SaveDir dir;
    std::unique_ptr<kiln::Engine> engine;
};

// Items are game seconds: items/s is game seconds simulated per wall second.
void simulate(benchmark::State& state, bool onDisk, int ultimate) {
    Game game(onDisk, ultimate);
    game.seconds(60);  // past the arrivals, belts and sprites at their steady state
    for (auto _ : state) {
        game.seconds(1);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["nodes"] = static_cast<double>(game.nodes());
}

// With the commit throttle off, every tick's flush is a transaction of its own.
void committingEveryTick(benchmark::State& state, int ultimate) {
    Game game(true, ultimate);
    game.engine->store().setCommitInterval(std::chrono::milliseconds(0));
    game.seconds(1);
    for (auto _ : state) {
        game.seconds(1);
    }
    state.SetItemsProcessed(state.iterations());
}
void BM_SimulateRateZeroCommittingEveryTick(benchmark::State& state) {
    committingEveryTick(state, 0);
}
void BM_SimulateRate2e11CommittingEveryTick(benchmark::State& state) {
    committingEveryTick(state, 9092);
}
BENCHMARK(BM_SimulateRateZeroCommittingEveryTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulateRate2e11CommittingEveryTick)->Unit(benchmark::kMicrosecond);

void BM_SimulateRateZeroOnDisk(benchmark::State& state) {
    simulate(state, true, 0);
}
void BM_SimulateRateZeroInMemory(benchmark::State& state) {
    simulate(state, false, 0);
}
void BM_SimulateRate2e11OnDisk(benchmark::State& state) {
    simulate(state, true, 9092);
}
void BM_SimulateRate2e11InMemory(benchmark::State& state) {
    simulate(state, false, 9092);
}
BENCHMARK(BM_SimulateRateZeroOnDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulateRateZeroInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulateRate2e11OnDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulateRate2e11InMemory)->Unit(benchmark::kMicrosecond);

// One frame, update and software drawing, after 10 game minutes at 2e11 a
// second. The node counters show the scene staying the same size for an hour.
void BM_FrameAt2e11AfterTenMinutes(benchmark::State& state) {
    Game game(true, 9092);
    auto frame = kiln::OffscreenFrame::createAtDesignSize();
    if (!frame) {
        state.SkipWithError("no software renderer");
        return;
    }
    game.seconds(600);
    const auto atTen = static_cast<double>(game.nodes());
    for (auto _ : state) {
        game.engine->stepFrame(kiln::Director::kFrameInterval);
        frame->renderer().drawFrame(game.engine->director());
    }
    state.counters["nodes_10min"] = atTen;
    state.counters["geometry_calls"] = frame->renderer().lastFrameBatches();
    game.seconds(3000);
    state.counters["nodes_60min"] = static_cast<double>(game.nodes());
}
BENCHMARK(BM_FrameAt2e11AfterTenMinutes)->Unit(benchmark::kMicrosecond)->Iterations(600);

// A tap on an empty place of the stage at all belts: the touch found by the
// listeners under it, down and up. Only the dispatch is timed.
void BM_TapOnTheStage(benchmark::State& state) {
    Game game(false, 9092);
    game.seconds(60);
    kiln::Node* scene = game.engine->director().getRunningScene();
    const std::vector<kiln::Node*> roots{scene};
    kiln::Touch touch;
    touch.location = touch.previousLocation = touch.startLocation = kiln::Vec2(600, 400);
    for (auto _ : state) {
        game.engine->events().dispatchTouch(kiln::TouchPhase::Began, touch, roots);
        game.engine->events().dispatchTouch(kiln::TouchPhase::Ended, touch, roots);
    }
    state.counters["nodes"] = static_cast<double>(game.nodes());
}
BENCHMARK(BM_TapOnTheStage)->Unit(benchmark::kMicrosecond);

}  // namespace

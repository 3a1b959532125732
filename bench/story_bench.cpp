#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_engine.h"
#include "core/save_data.h"
#include "engine/engine.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "game/story_history/story_history.h"
#include "game/talk/story_talk.h"

namespace {

// Makes the pixels of every label under node, as the first draw would.
void rasterize(kiln::Node& node) {
    node.visitInDrawOrder([](kiln::Node& each) {
        if (auto* label = dynamic_cast<kiln::Label*>(&each)) {
            benchmark::DoNotOptimize(label->texture().get());
        }
    });
}

// A tap on the talk icon: the file read and checked, the screen built and the
// first page of Japanese text laid out and rendered (pictures come from the
// texture cache after the first).
void BM_OpenTalk(benchmark::State& state) {
    kiln::Engine engine(milfos::bench::headlessOptions());
    save::write(save::tutorialConditions, 6);
    for (auto _ : state) {
        auto talk = StoryTalk::create(1, false);
        rasterize(*talk->getTalkMessage());
    }
}
BENCHMARK(BM_OpenTalk)->Unit(benchmark::kMicrosecond);

// A tap on the panel: the next page's bubble made and its text rendered.
void BM_TurnTalkPage(benchmark::State& state) {
    kiln::Engine engine(milfos::bench::headlessOptions());
    save::write(save::tutorialConditions, 6);
    std::shared_ptr<StoryTalk> talk;
    for (auto _ : state) {
        state.PauseTiming();
        talk = StoryTalk::create(1, false);
        state.ResumeTiming();
        talk->TextCreate();
        rasterize(*talk->getTalkMessage2());
    }
}
BENCHMARK(BM_TurnTalkPage)->Unit(benchmark::kMicrosecond);

// The Story button late in the game: all 68 cells open, with their labels.
void BM_OpenHistory(benchmark::State& state) {
    kiln::Engine engine(milfos::bench::headlessOptions());
    save::write(save::scenarioCompleteFlag, 68);
    for (auto _ : state) {
        auto history = StoryHistory::create();
        rasterize(*history);
    }
}
BENCHMARK(BM_OpenHistory)->Unit(benchmark::kMicrosecond);

}  // namespace

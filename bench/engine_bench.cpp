// Engine costs the game pays every frame: stepping actions and schedules, and
// dispatching custom events.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_engine.h"
#include "engine/action/actions.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

// One frame with N sprites each spinning and moving, as the belts do.
void BM_FrameOfSpinningMovingNodes(benchmark::State& state) {
    kiln::Engine engine(milfos::bench::headlessOptions());
    auto scene = kiln::Scene::create();
    engine.director().runWithScene(scene);
    engine.stepFrame(kiln::Director::kFrameInterval);
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto sprite = kiln::Sprite::create();
        sprite->setTextureRect({0, 0, 32, 32});
        sprite->runAction(kiln::RepeatForever::create(kiln::RotateBy::create(1.0f, 180)));
        sprite->runAction(kiln::RepeatForever::create(kiln::Sequence::create(
            {kiln::MoveBy::create(5.0f, {720, 0}), kiln::MoveBy::create(5.0f, {-720, 0})})));
        sprite->scheduleUpdate();
        scene->addChild(sprite);
    }
    for (auto _ : state) {
        engine.stepFrame(kiln::Director::kFrameInterval);
    }
    state.SetItemsProcessed(state.iterations() * n);  // items/s: nodes stepped per second
}
BENCHMARK(BM_FrameOfSpinningMovingNodes)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_CustomEventToTwelveListeners(benchmark::State& state) {
    kiln::Engine engine(milfos::bench::headlessOptions());
    auto& events = engine.events();
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        events.addCustomListener("fromFactoryBuyButtonPushed",
                                 [&sum](const kiln::EventCustom& e) { sum += e.data().asInt(); });
    }
    events.addCustomListener("other", [&sum](const kiln::EventCustom&) { ++sum; });
    kiln::Value payload(3);
    for (auto _ : state) {
        events.dispatchCustom("fromFactoryBuyButtonPushed", payload);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_CustomEventToTwelveListeners);

}  // namespace

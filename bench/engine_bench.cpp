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

// N sprites each spinning and moving, as the belts do; each can also have a
// per-frame update scheduled, as the benchmark has always had.
void spinningMovingNodes(benchmark::State& state, bool scheduled) {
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
        if (scheduled) {
            sprite->scheduleUpdate();
        }
        scene->addChild(sprite);
    }
    for (auto _ : state) {
        engine.stepFrame(kiln::Director::kFrameInterval);
    }
    state.SetItemsProcessed(state.iterations() * n);  // items/s: nodes stepped per second
}

void BM_FrameOfSpinningMovingNodes(benchmark::State& state) {
    spinningMovingNodes(state, true);
}
BENCHMARK(BM_FrameOfSpinningMovingNodes)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same without the scheduled updates: the actions' share alone.
void BM_FrameOfSpinningMovingNodesActionsOnly(benchmark::State& state) {
    spinningMovingNodes(state, false);
}
BENCHMARK(BM_FrameOfSpinningMovingNodesActionsOnly)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Sprites that come and go as on the belts: each frame N new ones start a
// ride of one second that ends by removing them, so about 60 N ride at once
// and every frame adds and drops actions in the middle of the running ones.
void BM_FrameOfRidesComingAndGoing(benchmark::State& state) {
    kiln::Engine engine(milfos::bench::headlessOptions());
    auto scene = kiln::Scene::create();
    engine.director().runWithScene(scene);
    const auto n = static_cast<int>(state.range(0));
    auto frame = [&] {
        for (int i = 0; i < n; ++i) {
            auto sprite = kiln::Sprite::create();
            scene->addChild(sprite);
            sprite->runAction(kiln::Sequence::create(
                {kiln::MoveBy::create(1.0f, {720, 0}), kiln::RemoveSelf::create()}));
            sprite->runAction(kiln::Repeat::create(kiln::RotateBy::create(0.5f, 180), 2));
        }
        engine.stepFrame(kiln::Director::kFrameInterval);
    };
    for (int i = 0; i < 120; ++i) {  // two seconds: the steady state
        frame();
    }
    for (auto _ : state) {
        frame();
    }
    state.SetItemsProcessed(state.iterations() * n);  // items/s: rides started per second
    state.counters["nodes"] = static_cast<double>(scene->countNodes());
}
BENCHMARK(BM_FrameOfRidesComingAndGoing)->Arg(5)->Unit(benchmark::kMicrosecond);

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

/*
 * Times two pieces of game code in isolation: adding up the per-second rates of the generated
 * factories, and turning a number into display text. Setup stays outside the timed loops, and each
 * result goes to DoNotOptimize so the compiler cannot drop the work that produced it.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/bench_engine.h"
#include "core/format.h"
#include "core/save_data.h"
#include "engine/engine.h"
#include "engine/scene/node.h"
#include "game/factories/factory.h"
#include "game/factories/factory_generator.h"

namespace {

// The production tick sums the eleven rates twelve times a second.
void BM_RateOfElevenFactories(benchmark::State& state) {
    kiln::Engine engine(milfos::bench::headlessOptions());
    // Every kind gets a nonzero count, from 37 for kind 0 to 47 for kind 10, written before the
    // factories are generated.
    for (int k = 0; k < 11; ++k) {
        save::write(save::factoryCount(k), 37 + k);
    }
    auto container = kiln::Node::create();
    std::vector<std::shared_ptr<Factory>> factories;
    FactoryGenerator().generateFactory(factories, *container, false);
    for (auto _ : state) {
        double rate = 0;
        for (const auto& factory : factories) {
            rate += factory->getRatePerSeconds();
        }
        benchmark::DoNotOptimize(rate);
    }
}
BENCHMARK(BM_RateOfElevenFactories);

void BM_FormatNumber(benchmark::State& state) {
    // The added 0.4 gives the formatter a fraction to deal with: Arg(999) formats 999.4.
    const double x = static_cast<double>(state.range(0)) + 0.4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(format::formatNumber(x));
    }
}
BENCHMARK(BM_FormatNumber)->Arg(999)->Arg(1234567)->Arg(4400000000000);

void BM_FormatNumberDotOne(benchmark::State& state) {
    const double x = static_cast<double>(state.range(0)) + 0.45;
    for (auto _ : state) {
        benchmark::DoNotOptimize(format::formatNumberDotOne(x));
    }
}
BENCHMARK(BM_FormatNumberDotOne)->Arg(1234567);

}  // namespace

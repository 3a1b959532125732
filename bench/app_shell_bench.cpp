#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/bench_engine.h"
#include "shell/app_shell.h"
#include "core/save_data.h"
#include "engine/base/clock.h"
#include "engine/store/store.h"
#include "host/desktop/desktop_host.h"

namespace {

// A return after ten days with shells short, through the desktop host's
// notice methods: the whole settlement, its writes and its flush requests.
void returnAfterTenDays(benchmark::State& state, kiln::Engine& engine, bool commit) {
    host::DesktopHost desktop({.headless = true, .now = [&engine] { return engine.clock().now(); }});
    AppShell shell;
    for (auto _ : state) {
        save::write(save::enterBgTimeAt, engine.clock().nowSeconds() - 864000);
        save::write(save::productRate, 1000.0);
        save::write(save::shooter, 3);
        benchmark::DoNotOptimize(shell.BackgroundReturnCalc());
        if (commit) {
            engine.store().commitNow();
        }
    }
}

void BM_BackgroundReturnCalc(benchmark::State& state) {
    kiln::Engine engine(milfos::bench::headlessOptions());
    returnAfterTenDays(state, engine, false);
}
BENCHMARK(BM_BackgroundReturnCalc);

// The same, with the flush served: one commit of the changed keys to save.db.
void BM_BackgroundReturnCalcCommitted(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("milfos-bench-return-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        kiln::Engine::Options options = milfos::bench::headlessOptions();
        options.storeInMemory = false;
        options.writableDir = dir;
        kiln::Engine engine(std::move(options));
        returnAfterTenDays(state, engine, true);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BackgroundReturnCalcCommitted);

}  // namespace

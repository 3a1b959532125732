#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_engine.h"
#include "core/save_data.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/shop/item.h"
#include "game/shop/item_shop.h"

namespace {

// A mid-game store: several kinds owned, some boosters bought, taps made.
void midGame() {
    for (int k = 0; k < 11; ++k) {
        save::write(save::factoryCount(k), 120 - 10 * k);
    }
    save::write(save::tapItems[0], 100);
    save::write(save::tapItems[1], 600);
    save::write(save::shooterLimit, 4);
    save::write(save::shooter, 2);
}

// What a tap on the Shop button costs: 43 records read, the unlock passes and
// the whole grid built (pictures come from the texture cache after the first).
void BM_OpenShop(benchmark::State& state) {
    kiln::Engine engine(milfos::bench::headlessOptions());
    midGame();
    for (auto _ : state) {
        auto shop = ItemShop::create();
        benchmark::DoNotOptimize(shop.get());
    }
}
BENCHMARK(BM_OpenShop)->Unit(benchmark::kMicrosecond);

// The fresh shop after a purchase also rewrites the bought record.
void BM_OpenShopAfterPurchase(benchmark::State& state) {
    kiln::Engine engine(milfos::bench::headlessOptions());
    midGame();
    const kiln::ValueMap bought = Item(12).purchaseRecord();
    for (auto _ : state) {
        auto shop = ItemShop::create(bought);
        benchmark::DoNotOptimize(shop.get());
    }
}
BENCHMARK(BM_OpenShopAfterPurchase)->Unit(benchmark::kMicrosecond);

// Every frame the open shop refreshes its shell count.
void BM_ShopFrame(benchmark::State& state) {
    kiln::Engine engine(milfos::bench::headlessOptions());
    midGame();
    auto shop = ItemShop::create();
    for (auto _ : state) {
        shop->update(1.0f / 60);
    }
}
BENCHMARK(BM_ShopFrame);

}  // namespace

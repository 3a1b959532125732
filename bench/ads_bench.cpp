// What the ads cost a drawn frame: the main scene with the banner and one
// form of the overlay ad showing on the simulated networks, against the same
// scene with no ad drawn at all. On a shared machine compare medians of
// interleaved runs: --benchmark_repetitions=6
// --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <memory>

#include "core/save_data.h"
#include "engine/backend/sdl/offscreen_frame.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/main/main_game.h"
#include "host/desktop/simulated_ads.h"
#include "platform/ad_manager.h"

namespace {

// None is the baseline; the other two differ in whether the recommend button is showing.
enum class Ads { None, BannerAndNative, BannerAndRecommend };

// A game brought to a steady state in its constructor, so that the measured loop starts with the
// scene and ads in place.
struct Game {
    explicit Game(Ads ads) {
        kiln::Engine::Options options;
        options.assetRoot = MILFOS_ASSET_DIR;
        // The store stays in memory and both seeds are fixed, so runs start alike and leave no
        // save behind.
        options.storeInMemory = true;
        options.seed = 7;
        engine = std::make_unique<kiln::Engine>(std::move(options));
        AdManager& manager = AdManager::SeedInstance(7);
        if (ads != Ads::None) {
            host::addSimulatedAds(desktop);
        }
        // Written before the scene is created, so that it is built from these values.
        save::write(save::openningDoneFlg, 1);
        save::write(save::factoryCount(4), 400);
        engine->director().runWithScene(MainGame::createScene());
        engine->stepFrame(kiln::Director::kFrameInterval);
        if (ads == Ads::None) {
            manager.HideOverlayAd();
        } else {
            manager.ShowBanner(1);
            // The form showing at this point need not be the one asked for, so it is changed only
            // on a mismatch: with the button visible and BannerAndNative wanted, true != false
            // calls changeOverlayAd().
            if (recommendShown() != (ads == Ads::BannerAndRecommend)) {
                manager.changeOverlayAd();
            }
        }
        // 120 frames, two seconds of game time, pass unmeasured after the ads are set.
        for (int i = 0; i < 120; ++i) {
            engine->stepFrame(kiln::Director::kFrameInterval);
        }
    }
    bool recommendShown() {
        kiln::Node* game = engine->director().getRunningScene()->getChildByTag(MainGame::kTag);
        // No game node or no button counts as not shown.
        kiln::Node* button = game ? game->getChildByName("recommendButton") : nullptr;
        return button && button->isVisible();
    }
    // Declared before the engine, so it is destroyed after it.
    host::DesktopHost desktop{{.headless = true}};
    std::unique_ptr<kiln::Engine> engine;
};

void frame(benchmark::State& state, Ads ads) {
    Game game(ads);
    auto target = kiln::OffscreenFrame::createAtDesignSize();
    if (!target) {
        state.SkipWithError("no software renderer");
        return;
    }
    // Timing covers this loop alone: one game step and one drawn frame per iteration. The setup
    // above and the counters below stay outside.
    for (auto _ : state) {
        game.engine->stepFrame(kiln::Director::kFrameInterval);
        target->renderer().drawFrame(game.engine->director());
    }
    // Printed with the times, these show whether the overlay really held what the benchmark's name
    // says.
    state.counters["overlay_nodes"] =
        static_cast<double>(game.engine->director().getOverlay().countNodes());
    state.counters["recommend"] = game.recommendShown() ? 1 : 0;
}

void BM_FrameWithoutAds(benchmark::State& state) {
    frame(state, Ads::None);
}
void BM_FrameWithBannerAndNativeAd(benchmark::State& state) {
    frame(state, Ads::BannerAndNative);
}
void BM_FrameWithBannerAndRecommendButton(benchmark::State& state) {
    frame(state, Ads::BannerAndRecommend);
}
// At least two seconds of measuring for each, the same for all three, so that their times compare.
BENCHMARK(BM_FrameWithoutAds)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(BM_FrameWithBannerAndNativeAd)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(BM_FrameWithBannerAndRecommendButton)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

// What the ads cost a drawn frame: the main scene with the banner and the
// overlay ad showing on the simulated networks, against the same scene with
// no ad network at all.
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

struct Game {
    explicit Game(bool ads) {
        kiln::Engine::Options options;
        options.assetRoot = MILFOS_ASSET_DIR;
        options.storeInMemory = true;
        options.seed = 7;
        engine = std::make_unique<kiln::Engine>(std::move(options));
        AdManager::SeedInstance(7);
        if (ads) {
            host::addSimulatedAds(desktop);
        }
        save::write(save::openningDoneFlg, 1);
        save::write(save::factoryCount(4), 400);
        engine->director().runWithScene(MainGame::createScene());
        AdManager::GetInstance().ShowBanner(1);
        for (int i = 0; i < 120; ++i) {
            engine->stepFrame(kiln::Director::kFrameInterval);
        }
    }
    host::DesktopHost desktop{{.headless = true}};
    std::unique_ptr<kiln::Engine> engine;
};

void frame(benchmark::State& state, bool ads) {
    Game game(ads);
    auto target = kiln::OffscreenFrame::createAtDesignSize();
    if (!target) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (auto _ : state) {
        game.engine->stepFrame(kiln::Director::kFrameInterval);
        target->renderer().drawFrame(game.engine->director());
    }
    state.counters["overlay_nodes"] =
        static_cast<double>(game.engine->director().getOverlay().countNodes());
}

void BM_FrameWithBannerAndOverlayAd(benchmark::State& state) {
    frame(state, true);
}
void BM_FrameWithoutAds(benchmark::State& state) {
    frame(state, false);
}
BENCHMARK(BM_FrameWithBannerAndOverlayAd)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(BM_FrameWithoutAds)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace

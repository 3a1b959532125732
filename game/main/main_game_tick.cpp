/*
 * Advances the scene once a frame. Frame counters pace the ending check, the music check and the
 * production tick, while the invasion, the ads and the movie bonus receive the elapsed time. A
 * production tick adds to the stock, offers story steps, feeds the belts and then takes over the
 * factories' new rate.
 */
#include "core/save_data.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "game/main/main_game.h"

// The economy runs on frame counts, not on elapsed time: at 60 frames per
// second the production tick fires twelve times a second.

namespace {

constexpr int kTickFrames = 6;
// The test is for more than 180, so the check comes every 181 frames, about three seconds at 60 a
// second.
constexpr int kEndingFrames = 180;

}  // namespace

void MainGame::update(float dt) {
    ++productionCounter;
    ++musicCounter;
    ++endingCounter;

    if (endingCounter > kEndingFrames) {
        checkEnding();
        endingCounter = 0;
    }
    if (musicCounter == kTickFrames) {
        musicCounter = 1;
        musicCheck();
    }
    if (productionCounter == kTickFrames) {
        // Restarting at 1 leaves five frames until 6, hence twelve ticks a second. The counter
        // restarts even while storyOpen is set, so a pause leaves no backlog of ticks.
        productionCounter = 1;
        if (!storyOpen) {
            productionTick();
        }
    }

    invasion.frame(dt, storyOpen);
    adPacing.frame(dt);
    movieBonus.frame(dt);
}

void MainGame::checkEnding() {
    if (!story.takeEnding()) {
        return;
    }
    hideAd();
    if (save::read(save::bgmOn)) {
        kiln::Audio& audio = kiln::Engine::get().audio();
        audio.stopAllEffects();
        audio.stopBackgroundMusic();
    }
    openEndingScene();
}

void MainGame::productionTick() {
    const bool produced = production.tick() > 0;
    const auto step = story.offer(Production::gross());
    hud.offerStory(step && step->talk, step && !step->talk);
    hud.refreshNewMark();

    if (produced) {
        const double percent = ProgressStage::percent();
        if (percent < 100) {
            hud.setProgress(percent);
        }
        belts.feed(production.rate());
    }
    settleTick();
}

// The labels, the record and the rate the factories give now.
void MainGame::settleTick() {
    hud.showFigures(Production::stock(), production.rate());
    Production::keepRecord();
    // Set last: a factory bought since the previous tick counts from the next one.
    production.setRate(floor.rate());
}

void MainGame::ProgressCheck(float /*dt*/) {
    progress.check(Production::gross());
}

void MainGame::musicCheck() {
    music.check(invasion.isBattle(), story.isEndingStarted());
}

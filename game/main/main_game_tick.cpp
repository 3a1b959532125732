#include "core/format.h"
#include "core/save_data.h"
#include "engine/audio/audio.h"
#include "engine/io/files.h"
#include "engine/scene/label.h"
#include "game/factories/factory.h"
#include "game/main/main_game.h"
#include "game/main/progress_table.h"
#include "game/main/story_schedule.h"
#include "platform/ad_manager.h"

// The economy runs on frame counts, not on elapsed time: at 60 frames per
// second the production tick fires twelve times a second.

namespace {

constexpr int kTickFrames = 6;
constexpr int kEndingFrames = 180;
constexpr float kOverlayAdSeconds = 60;
constexpr float kMovieIconRepeatSeconds = 300;

enum Track { kNormal = 0, kBattle = 1, kTalk = 2, kNote = 3, kOpening = 4 };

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
        productionCounter = 1;
        if (!storyOpen) {
            productionTick();
        }
    }

    invasion.frame(dt, storyOpen);

    AdManager& ads = AdManager::GetInstance();
    if (ads.getIsOverlayAd()) {
        overlayAdTimer += dt;
        if (overlayAdTimer >= kOverlayAdSeconds) {
            overlayAdTimer = 0;
            ads.changeOverlayAd();
        }
    }

    movieIconTimer += dt;
    if (movieIconTimer >= movieIconDelay) {
        movieIconTimer = 0;
        movieIconDelay = kMovieIconRepeatSeconds;
        AdMovieIconDisp();
    }
}

void MainGame::checkEnding() {
    if (endingSeen || !endingPending) {
        return;
    }
    hideAd();
    endingSeen = true;
    endingStarted = true;
    if (save::read(save::bgmOn)) {
        kiln::Audio& audio = kiln::Engine::get().audio();
        audio.stopAllEffects();
        audio.stopBackgroundMusic();
    }
    openEndingScene();
}

void MainGame::productionTick() {
    const bool produced = production.tick() > 0;
    storyCounter = save::read(save::scenarioCompleteFlag);
    runStorySchedule();
    storyNewIcon->setVisible(talkIcon->isVisible() || storyIcon->isVisible());

    if (produced) {
        const double percent = progressPercent();
        if (percent < 100) {
            setProgress(percent);
        }
        belts.feed(production.rate());
    }
    settleTick();
}

// The labels, the record and the rate the factories give now.
void MainGame::settleTick() {
    refreshLabels();
    Production::keepRecord();

    double rate = 0;
    for (const auto& factory : factories) {
        rate += factory->getRatePerSeconds();
    }
    production.setRate(rate);
}

void MainGame::runStorySchedule() {
    const auto step = storyStepFor(storyCounter, round);
    if (!step || Production::gross() < step->threshold) {
        talkIcon->setVisible(false);
        storyIcon->setVisible(false);
        return;
    }
    talkIcon->setVisible(step->talk);
    storyIcon->setVisible(!step->talk);
    (step->talk ? pendingTalk : pendingNote) = step->number;
}

void MainGame::refreshLabels() {
    stockLabel->setString(format::formatNumber(Production::stock()) + " ちんすこう");
    rateLabel->setString(format::formatNumberDotOne(production.rate()) + "/秒");
}

void MainGame::ProgressCheck(float /*dt*/) {
    int s = save::read(save::progressStage);
    const double gross = Production::gross();
    while (s >= 0 && s < kProgressSteps && s < static_cast<int>(progressThresholds.size()) &&
           gross > progressThresholds[s]) {
        ++s;
        save::write(save::progressStage, s);
        save::flush();
    }
}

void MainGame::loadProgressThresholds() {
    const char* file = "progressBar/ProgressConst.csv";
    if (const auto text = kiln::Engine::get().files().getStringFromFile(file)) {
        progressThresholds = parseProgressTable(*text, file);
    }
}

void MainGame::musicCheck() {
    kiln::Audio& audio = kiln::Engine::get().audio();
    if (!save::read(save::bgmOn) || endingStarted) {
        audio.stopBackgroundMusic();
        return;
    }
    if (invasion.isBattle()) {
        if (currentTrack != kBattle) {
            startMusic("battleBGM.ogg", kBattle);
        }
        return;
    }
    if (talkOpen && currentTrack != kTalk) {
        startMusic(talkMusicKind == 1 ? "talkBGM.ogg" : "talkBGM2.ogg", kTalk);
    } else if (!talkOpen && currentTrack != kNormal && !noteOpen && !openingOpen) {
        startMusic("nomalBGM.ogg", kNormal);
    } else if (noteOpen && currentTrack != kNote) {
        startMusic("noteBGM.ogg", kNote);
    } else if (openingOpen && currentTrack != kOpening) {
        startMusic("talkBGM.ogg", kOpening);
    }
}

void MainGame::startMusic(const char* file, int track) {
    kiln::Audio& audio = kiln::Engine::get().audio();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic(file, true);
    currentTrack = track;
}

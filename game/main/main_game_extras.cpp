#include <memory>
#include <string>

#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "game/config/config.h"
#include "game/main/main_game.h"
#include "game/screens/screen_stack.h"
#include "game/ui/sound_effect.h"
#include "platform/sns_manager.h"

// The share panel and the rewarded-movie icon are not built yet; the camera
// already takes its screenshot.

void MainGame::openSettings() {
    screens->push(config::create());
}

void MainGame::onCameraButton() {
    playSoundEffect("buy.ogg");
    const std::string path = kiln::Engine::get().files().getWritablePath() + "/screenshot.png";
    std::weak_ptr<kiln::Node> alive = self();
    kiln::Engine::get().director().requestCapture(
        path, [this, alive](bool saved, const std::string& file) {
            if (saved && !alive.expired()) {
                openSharePanel(file);
            }
        });
}

void MainGame::openSharePanel(const std::string& /*screenshot*/) {}

void MainGame::showStoreReviewAlert() {
    SNSManager::showAlert();
}

void MainGame::AdMovieIconDisp() {}

void MainGame::AdMovieIncentiveGrant() {}

/*
 * Opens the settings and the share panel as screens on the scene's stack, the panel after a saved
 * screen capture, and passes the store review alert on to SNSManager.
 */
#include <memory>
#include <string>

#include "framework/util.h"
#include "game/config/config.h"
#include "game/main/main_game.h"
#include "game/screens/screen_stack.h"
#include "game/share/camera.h"
#include "game/ui/look.h"
#include "game/ui/sound_effect.h"
#include "platform/sns_manager.h"

void MainGame::openSettings() {
    screens->push(config::create());
}

void MainGame::onCameraButton() {
    playSoundEffect(sound::kBuy);
    captureForSharePanel();
}

void MainGame::captureForSharePanel() {
    // Should the callback run after the layer is gone, this would dangle, so the weak pointer is
    // checked first.
    std::weak_ptr<kiln::Node> alive = self();
    nimbo::Util::captureScreen(
        [this, alive](bool saved, const std::string& file) {
            if (saved && !alive.expired()) {
                openSharePanel(file);
            }
        },
        "screenshot.png");
}

void MainGame::openSharePanel(const std::string& screenshot) {
    screens->push(camera::create(screenshot));
}

void MainGame::showStoreReviewAlert() {
    SNSManager::showAlert();
}

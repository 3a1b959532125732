#include "app/first_scene.h"

#include "game/title/title_scene.h"
#include "platform/ad_manager.h"

namespace milfos::app {

std::shared_ptr<kiln::Scene> createFirstScene() {
    auto scene = TitleScene::createScene();
    // The bottom banner, asked for once at start (the title shows it on a phone).
    AdManager::GetInstance().ShowBanner(1);
    return scene;
}

}  // namespace milfos::app

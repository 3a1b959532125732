#include "app/first_scene.h"

#include "game/title/title_scene.h"

namespace milfos::app {

std::shared_ptr<kiln::Scene> createFirstScene() {
    return TitleScene::createScene();
}

}  // namespace milfos::app

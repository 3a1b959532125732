#include "app/first_scene.h"

#include "game/main/main_game.h"

namespace milfos::app {

std::shared_ptr<kiln::Scene> createFirstScene() {
    return MainGame::createScene();
}

}  // namespace milfos::app

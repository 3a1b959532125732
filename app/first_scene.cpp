#include "app/first_scene.h"

#include "app/demo_scene.h"

namespace milfos::app {

std::shared_ptr<kiln::Scene> createFirstScene() {
    return createDemoScene();
}

}  // namespace milfos::app

#pragma once

#include <memory>

#include "engine/scene/scene.h"

namespace milfos::app {

// The scene the program starts with. Until the game's own title screen takes
// its place, the engine's demo scene.
std::shared_ptr<kiln::Scene> createFirstScene();

}  // namespace milfos::app

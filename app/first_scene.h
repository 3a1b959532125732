#pragma once

#include <memory>

#include "engine/scene/scene.h"

namespace milfos::app {

// The scene the program starts with: the title.
std::shared_ptr<kiln::Scene> createFirstScene();

}  // namespace milfos::app

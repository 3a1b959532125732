#pragma once

#include <memory>

#include "engine/scene/scene.h"

namespace milfos::app {

// A small scene that shows the engine at work: text, pictures made in code,
// actions, a progress bar, a clipped scroll list and a tappable sweet. Each
// tap on the sweet (node "demo.sweet") adds one to the store key "demo.taps".
std::shared_ptr<kiln::Scene> createDemoScene();

}  // namespace milfos::app

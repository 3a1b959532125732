#pragma once

#include <functional>

#include "engine/armature/armature.h"

// The beam a tapped ukon draws over the whole scene: a blocker under it and,
// as the beam is worth a boast, a camera over the blocker.
namespace beam {

// Over scene; the camera calls capture, the beam's movements go to moved.
void fire(kiln::Node& scene, std::function<void()> capture, kiln::Armature::MovementCallback moved);
// The beam, its blocker and its camera leave the scene.
void clear(kiln::Node& scene);

}  // namespace beam

#pragma once

#include <memory>
#include <vector>

#include "engine/scene/node.h"

class Factory;

// Builds a stage's eleven factories from the catalogue, with the counts owned
// and the booster factors bought as the save data holds them.
class FactoryGenerator {
public:
    // Fills factories (expected empty) in catalogue order, so a factory's list
    // index is its kind, and adds each to container. In the tutorial no band
    // button reacts.
    void generateFactory(std::vector<std::shared_ptr<Factory>>& factories, kiln::Node& container,
                         bool tutorial) const;
};

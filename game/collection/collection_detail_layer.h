#pragma once

#include <memory>

#include "engine/scene/scene.h"

// A layer that claims and swallows every touch, so nothing under it reacts:
// the base of the ukon detail popup.
class CollectionDetailLayer : public kiln::ModalLayer {
public:
    static std::shared_ptr<CollectionDetailLayer> create() {
        return kiln::makeNode<CollectionDetailLayer>();
    }
};

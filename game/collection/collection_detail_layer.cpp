/*
 * Registers the layer to swallow every touch, but only after the base layer's own init has
 * succeeded.
 */
#include "game/collection/collection_detail_layer.h"

#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"

std::shared_ptr<CollectionDetailLayer> CollectionDetailLayer::create() {
    return kiln::makeNode<CollectionDetailLayer>();
}

bool CollectionDetailLayer::init() {
    if (!kiln::Layer::init()) {
        return false;
    }
    kiln::Engine::get().events().swallowEveryTouch(this);
    return true;
}

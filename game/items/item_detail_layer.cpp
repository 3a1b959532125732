/*
 * Makes the layer that blocks touches; init registers it with the dispatcher only once the base
 * layer has initialised.
 */
#include "game/items/item_detail_layer.h"

#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"

std::shared_ptr<ItemDetailLayer> ItemDetailLayer::create() {
    return kiln::makeNode<ItemDetailLayer>();
}

bool ItemDetailLayer::init() {
    if (!kiln::Layer::init()) {
        return false;
    }
    kiln::Engine::get().events().swallowEveryTouch(this);
    return true;
}

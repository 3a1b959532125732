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
    auto listener = std::make_shared<kiln::TouchListener>();
    listener->swallowTouches = true;
    listener->onBegan = [](const kiln::Touch&) { return true; };
    kiln::Engine::get().events().addTouchListener(listener, this);
    return true;
}

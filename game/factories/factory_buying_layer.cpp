#include "game/factories/factory_buying_layer.h"

#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/touch.h"

std::shared_ptr<FactoryBuyingLayer> FactoryBuyingLayer::create() {
    return kiln::makeNode<FactoryBuyingLayer>();
}

bool FactoryBuyingLayer::init() {
    if (!kiln::Layer::init()) {
        return false;
    }
    auto listener = std::make_shared<kiln::TouchListener>();
    listener->swallowTouches = true;
    listener->onBegan = [](const kiln::Touch&) { return true; };
    kiln::Engine::get().events().addTouchListener(listener, this);
    return true;
}

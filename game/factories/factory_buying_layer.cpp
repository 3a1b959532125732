/*
 * Builds a modal layer that claims every touch, which it does only once the base layer has
 * initialised.
 */
#include "game/factories/factory_buying_layer.h"

#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"

std::shared_ptr<FactoryBuyingLayer> FactoryBuyingLayer::create() {
    return kiln::makeNode<FactoryBuyingLayer>();
}

bool FactoryBuyingLayer::init() {
    if (!kiln::Layer::init()) {
        return false;
    }
    kiln::Engine::get().events().swallowEveryTouch(this);
    return true;
}

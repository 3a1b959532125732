/*
 * Holds the factories that the generator fills in and answers for them by kind. Before build the
 * list is empty: the rate is 0, at gives null and boost returns false.
 */
#include "game/main/factory_floor.h"

#include "engine/scene/button.h"
#include "game/factories/factory.h"
#include "game/factories/factory_generator.h"

void FactoryFloor::build(kiln::Node& stage, bool firstPlay) {
    FactoryGenerator().generateFactory(factories, stage, firstPlay);
}

double FactoryFloor::rate() const {
    double rate = 0;
    for (const auto& factory : factories) {
        rate += factory->getRatePerSeconds();
    }
    return rate;
}

std::shared_ptr<Factory> FactoryFloor::at(int kind) const {
    // Kinds outside the list, negative ones included, give null, which boost relies on to refuse
    // them.
    if (kind < 0 || kind >= static_cast<int>(factories.size())) {
        return nullptr;
    }
    return factories[static_cast<std::size_t>(kind)];
}

bool FactoryFloor::boost(int kind, int factor) {
    const std::shared_ptr<Factory> factory = at(kind);
    if (!factory) {
        return false;
    }
    factory->setItemFactor(factor);
    // The factor alone would leave the old figures on the factory's labels.
    factory->updateLabels();
    return true;
}

void FactoryFloor::setFirstBuyLive(bool live) {
    // An empty floor or a missing button is passed over, so a guide may call this at any time.
    if (factories.empty()) {
        return;
    }
    if (auto* button = factories.front()->getChildByTag<kiln::Button>(Factory::kButtonTag)) {
        button->setTouchEnabled(live);
    }
}

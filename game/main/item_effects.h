#pragma once

#include <functional>
#include <utility>

#include "engine/base/value.h"

// What a bought item changes: a factory kind's booster, the tap's power, or
// how many interceptors may stand. Boosters replace each other, so a weaker
// one bought after a stronger changes nothing, and one for a factory not
// standing is not kept as bought.
class ItemEffects {
public:
    // Where the effects land.
    struct Targets {
        // False when there is no factory of that kind.
        std::function<bool(int kind, int factor)> boostFactory;
        std::function<void(int power)> setTapPower;
    };

    void setTargets(Targets where) { targets = std::move(where); }
    // item is the shop's purchase record.
    void apply(const kiln::ValueMap& item) const;

private:
    Targets targets;
};

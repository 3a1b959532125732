#pragma once

#include <memory>
#include <vector>

namespace kiln {
class Node;
}

class Factory;

// The factories standing on the stage, each kind at its index: the rate they
// give together, the boosters bought for them, and the first one's buy
// button, which a guide holds until its step.
class FactoryFloor {
public:
    // Builds them as the save holds them onto stage; in a first play no band
    // button reacts.
    void build(kiln::Node& stage, bool firstPlay);

    double rate() const;
    // The factory of kind, or null when there is none.
    std::shared_ptr<Factory> at(int kind) const;
    // A booster's factor for kind; false when there is no such factory.
    bool boost(int kind, int factor);
    void setFirstBuyLive(bool live);

    const std::vector<std::shared_ptr<Factory>>& all() const { return factories; }

private:
    std::vector<std::shared_ptr<Factory>> factories;
};

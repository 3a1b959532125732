#pragma once

#include <memory>

#include "game/screens/screen.h"

namespace milfos::test {

// A screen of any place and policy, standing in for one not built yet.
class StandInScreen : public Screen {
public:
    static std::shared_ptr<StandInScreen> create(Place at, ScreenPolicy asks = {}) {
        return kiln::makeNode<StandInScreen>(at, asks);
    }

    using Screen::init;
    bool init(Place at, ScreenPolicy asks) {
        place = at;
        policy = asks;
        return Screen::init();
    }
};

}  // namespace milfos::test

#pragma once

#include <functional>
#include <memory>

namespace kiln {
class Button;
class Node;
}  // namespace kiln

// The submarine at the belts' end that the player taps: its bobbing button,
// the wider invisible target in front of it, and the "+n" a tap floats up.
// Once the third belt stands it moves aside and shrinks to make room.
class Submarine {
public:
    static constexpr int kZ = 27;

    void build(kiln::Node& stage, bool beside3rdBelt, std::function<void()> tapped);
    // Whether the button takes taps; its target in front always does.
    void setLive(bool live);
    void showTap(int power);

private:
    std::weak_ptr<kiln::Node> stage;
    std::weak_ptr<kiln::Button> button;
};

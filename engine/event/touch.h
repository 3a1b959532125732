#pragma once

#include <functional>

#include "engine/base/geometry.h"

namespace kiln {

// One finger (or the mouse). Locations are in design space, origin bottom left.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 getLocation() const { return location; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A one-by-one touch listener. onBegan returning true claims the touch, so the
// listener then receives its moves and its end; a swallowing listener that
// claims a touch hides it from every listener after it.
//
// The mouse wheel goes down the same order as a touch would: the first
// onWheel that returns true takes it (a scroll view under the pointer, or a
// modal layer hiding what lies under it). Notches are positive away from the
// user, and may be fractions (touchpads).
struct TouchListener {
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    std::function<bool(Vec2 location, float notches)> onWheel;
    bool swallowTouches = false;
    bool enabled = true;
};

}  // namespace kiln

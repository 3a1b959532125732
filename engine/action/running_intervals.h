#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kiln {

class ActionInterval;

// The interval actions that an action is made of right now, in the order it
// steps them. While none of them ends, stepping these alone is all the action
// would do, so the action manager skips the composites around them.
class RunningIntervals {
public:
    static constexpr std::size_t kCapacity = 3;

    // False once full: the action is then stepped as a whole.
    bool add(ActionInterval* interval) {
        if (size_ == kCapacity) {
            return false;
        }
        items_[size_++] = interval;
        return true;
    }
    void clear() { size_ = 0; }
    bool empty() const { return size_ == 0; }
    ActionInterval* const* begin() const { return items_.data(); }
    ActionInterval* const* end() const { return items_.data() + size_; }

private:
    std::array<ActionInterval*, kCapacity> items_{};
    std::uint8_t size_ = 0;
};

}  // namespace kiln

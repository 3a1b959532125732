/*
 * Keeps the tap's power in step with the save and counts taps, in total and per tap item, to tell
 * when a count reaches that item's mark.
 */
#include "game/main/submarine_tap.h"

#include <algorithm>
#include <iterator>

#include "core/save_data.h"

namespace {

struct TapItem {
    int power;
    int markAfter;
};
constexpr TapItem kTapItems[] = {{1, 100}, {20, 500}, {400, 1200}, {10000, 2000}, {1000000, 3500}};

}  // namespace

void SubmarineTap::load() {
    power_ = save::read(save::shotShell);
}

void SubmarineTap::setPower(int power) {
    power_ = std::max(power, 1);
    save::write(save::shotShell, power_);
    save::flush();
}

bool SubmarineTap::count() const {
    save::countUp(save::tapSubmarine);
    bool offer = false;
    for (std::size_t i = 0; i < std::size(kTapItems); ++i) {
        if (kTapItems[i].power != power_) {
            continue;
        }
        // Equality limits the offer to a single tap: at power 20 the 500th returns true, the 501st
        // false.
        const int taps = save::countUp(save::tapItems[i]);
        save::flush();
        offer = offer || taps == kTapItems[i].markAfter;
    }
    return offer;
}

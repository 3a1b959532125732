#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/autoplay_profile.h"

class Factory;
class ItemRecord;

namespace milfos::app {

// Something the automatic player could buy, and what it would bring in: the
// chinsuko a game second it adds, averaged over a session and the time away
// after it.
struct Purchase {
    enum class Kind { Factory, Item };
    Kind kind = Kind::Factory;
    int index = 0;  // the factory kind or the item
    double price = 0;
    double gain = 0;
};

// How much of a game second counts for each kind of income under a profile:
// production runs at full rate in sessions and at the offline share between
// them; taps come only in sessions.
struct IncomeShares {
    double production = 0;
    double taps = 0;
};
IncomeShares incomeShares(const AutoplayProfile& profile);

// One more unit of each factory kind.
std::vector<Purchase> factoryPurchases(const std::vector<std::shared_ptr<Factory>>& factories,
                                       IncomeShares shares);

// An item on sale, with what its effect would add the way the game applies it:
// a booster replaces its kind's factor when higher, a tap item sets the tap
// power. Shells and their limit bring in nothing and are not offered here.
std::optional<Purchase> itemPurchase(const ItemRecord& item,
                                     const std::vector<std::shared_ptr<Factory>>& factories,
                                     int tapPower, double tapsPerSecond, IncomeShares shares);

// The purchase that pays for itself soonest, counting the wait until it can be
// afforded at the present income; none when that one cannot be paid yet, so
// the player saves for it rather than spending on a worse one.
std::optional<Purchase> bestPurchase(const std::vector<Purchase>& offers, double stock,
                                     double income);

}  // namespace milfos::app

/*
 * Turns what the game offers into comparable purchases and picks one. Shares from the profile
 * scale each offer's gain to an average over play and absence, so factories, boosters and tap
 * items can be ranked together by price against gain. The ranking needs income averaged the same
 * way as the gains.
 */
#include "app/autoplay_purchase.h"

#include <algorithm>
#include <limits>

#include "engine/base/value.h"
#include "game/factories/factory.h"
#include "game/items/item_record.h"
#include "game/main/production.h"

namespace milfos::app {

IncomeShares incomeShares(const AutoplayProfile& profile) {
    // A 900 s session every 3600 s gives 0.25: taps count a quarter, production 0.25 plus 0.75 of
    // the offline share.
    const double playing = std::clamp(profile.sessionSeconds / profile.everySeconds, 0.0, 1.0);
    return {playing + (1 - playing) * Production::kOfflineShare, playing};
}

std::vector<Purchase> factoryPurchases(const std::vector<std::shared_ptr<Factory>>& factories,
                                       IncomeShares shares) {
    std::vector<Purchase> offers;
    for (const auto& factory : factories) {
        offers.push_back({Purchase::Kind::Factory, factory->getFactoryTypeNumber(),
                          factory->getPrice(), factory->getUnitRate() * shares.production});
    }
    return offers;
}

std::optional<Purchase> itemPurchase(const ItemRecord& item,
                                     const std::vector<std::shared_ptr<Factory>>& factories,
                                     int tapPower, double tapsPerSecond, IncomeShares shares) {
    if (!item.shopOn || !item.sellOn || item.soldOut) {
        return std::nullopt;
    }
    // The game takes the parameter as a whole number, as the shop's record
    // hands it over: kiln::Value clamps it to an int (none for no number).
    // The differences below are taken in double, where a hostile record
    // cannot overflow them.
    const double param = kiln::Value(item.rewriteParam).asInt();
    double gain = 0;
    switch (item.effect()) {
        case ItemEffect::FactoryBooster: {
            // As an unsigned index, a negative code also fails the range check below.
            const auto kind = static_cast<std::size_t>(item.effectCode());
            if (kind >= factories.size()) {
                return std::nullopt;
            }
            const Factory& factory = *factories[kind];
            const int factor = std::max(1, factory.getItemFactor());
            // The unit rate is taken to include the present factor, so it is divided out first: 10
            // units at rate 6 with factor 2, raised to 5, add 10 * 6 / 2 * 3 = 90 before the
            // share.
            gain = factory.getNumbers() * factory.getUnitRate() / factor * (param - factor) *
                   shares.production;
            break;
        }
        case ItemEffect::TapPower:
            gain = (param - tapPower) * tapsPerSecond * shares.taps;
            break;
        case ItemEffect::ShooterLimit:
        case ItemEffect::ShooterUnit:
        case ItemEffect::None:
            return std::nullopt;
    }
    // Drops boosters and tap items no better than what is already in force, and boosters for a
    // kind with no units.
    if (gain <= 0) {
        return std::nullopt;
    }
    return Purchase{Purchase::Kind::Item, item.getIndex(), item.currentPrice(), gain};
}

std::optional<Purchase> bestPurchase(const std::vector<Purchase>& offers, double stock,
                                     double income) {
    const Purchase* best = nullptr;
    double soonest = std::numeric_limits<double>::infinity();
    for (const Purchase& offer : offers) {
        if (offer.gain <= 0) {
            continue;
        }
        // With stock 100 and income 10, price 200 at gain 20 takes 10 + 10 = 20 s and beats price
        // 100 at gain 4 (25 s), so nothing is bought yet. At zero income an unaffordable offer
        // waits forever and never wins.
        const double wait = offer.price > stock ? (offer.price - stock) / income : 0;
        const double paidBack = wait + offer.price / offer.gain;
        if (paidBack < soonest) {
            best = &offer;
            soonest = paidBack;
        }
    }
    if (!best || best->price > stock) {
        return std::nullopt;
    }
    return *best;
}

}  // namespace milfos::app

/*
 * Keeps the chinsuko accounts in the save data, reading them afresh for each change and flushing
 * afterwards. Only the rate and the unproduced fraction stay in memory, so reload should precede
 * the first tick. Ticks and taps raise both stock and gross, whereas bonuses and offline gains
 * raise the stock alone.
 */
#include "game/main/production.h"

#include <algorithm>
#include <cmath>

#include "core/save_data.h"

double Production::stock() {
    return save::read(save::chinsuko);
}

double Production::gross() {
    return save::read(save::grossChinsuko);
}

double Production::record() {
    return save::read(save::maxPossessionChinsuko);
}

void Production::setStock(double value) {
    save::write(save::chinsuko, value);
}

void Production::reload() {
    rate_ = save::read(save::productRate);
    fraction_ = 0;
}

double Production::tick() {
    // Written back every tick, so the save holds a stock from the first one.
    setStock(stock());
    save::flush();

    // At a rate of 25 each call adds 2.5: the first pays out 2 and carries 0.5, the second reaches
    // 3.0 and pays 3.
    fraction_ += rate_ / 10;
    if (fraction_ < 1) {
        return 0;
    }
    const double whole = std::floor(fraction_);
    fraction_ -= whole;
    setStock(stock() + whole);
    save::write(save::grossChinsuko, gross() + whole);
    save::flush();
    return whole;
}

void Production::keepRecord() {
    const double now = stock();
    if (now >= record()) {
        save::write(save::maxPossessionChinsuko, now);
        save::flush();
    }
}

void Production::setRate(double perSecond) {
    rate_ = perSecond;
    save::write(save::productRate, rate_);
    save::flush();
}

bool Production::pay(double price) {
    // A price below 0, from an edited record, would pay the player.
    const double now = stock();
    // Asked as a negated condition because comparisons with NaN are false, so a NaN price or stock
    // is refused too.
    if (!(price >= 0 && now >= price)) {
        return false;
    }
    setStock(now - price);
    save::flush();
    return true;
}

void Production::addTapped(int power) {
    setStock(stock() + power);
    save::write(save::tapChinsuko, save::read(save::tapChinsuko) + power);
    save::write(save::grossChinsuko, gross() + power);
    save::flush();
}

std::optional<double> Production::destroy(double share, double floor) {
    if (!(share >= 0 && share <= 1)) {
        return std::nullopt;
    }
    const double now = stock();
    const double loss = now * share;
    // With a stock of 1000 and a share of 0.1, 900 would remain: a floor of 900 allows the loss, a
    // floor of 950 refuses it whole.
    if (now - loss < floor) {
        return std::nullopt;
    }
    setStock(now - loss);
    save::write(save::breakChinsuko, save::read(save::breakChinsuko) + loss);
    save::flush();
    return loss;
}

// Can be const because the stock lives in the save, not in a member.
double Production::grantSeconds(double seconds) const {
    const double bonus = rate_ * seconds;
    setStock(stock() + bonus);
    save::flush();
    return bonus;
}

// At a rate of 10, 50000 seconds away gain 10000 and hold 2 invasion periods. With 1 shell, one
// invasion is repelled and the other costs 100. The shells left are only returned, not saved here.
Production::Absence Production::settleAbsence(int64_t secondsAway, int shells) {
    Absence absence;
    const double rate = save::read(save::productRate);
    double now = stock();
    absence.gain = std::min(static_cast<double>(secondsAway) * rate * kOfflineShare,
                            rate * kOfflineCapSeconds);
    now += absence.gain;
    setStock(now);

    // Limited to 8 before the narrowing to int, so a very long absence cannot overflow it.
    const int periods = static_cast<int>(std::min<int64_t>(
        std::max<int64_t>(secondsAway, 0) / kInvasionPeriodSeconds, kInvasionsCounted));
    const int held = std::max(shells, 0);
    if (periods > held) {
        absence.repelled = held;
        absence.gotThrough = periods - held;
        // The stock stops at 0, and the loss reported is what was really taken.
        const double after = std::max(now - rate * kInvasionCostSeconds * absence.gotThrough, 0.0);
        absence.loss = now - after;
        setStock(after);
        absence.shellsLeft = 0;
    } else {
        absence.repelled = periods;
        absence.shellsLeft = held - periods;
    }
    save::flush();
    return absence;
}

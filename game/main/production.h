#pragma once

#include <cstdint>
#include <optional>

// The works' stock of chinsuko and everything that changes it: the tick's
// production, taps, payments, invaders' damage, bonuses and the settlement of
// an absence. The stock, the gross and the record live in the save data and
// nowhere else, so a screen, the app shell or a return from the background
// can never leave a copy of them behind to be written back later. What the
// tick carries from one call to the next (the rate and the fraction not yet
// produced) is this object's own.
class Production {
public:
    // Offline production runs at this share of the rate...
    static constexpr double kOfflineShare = 0.02;
    // ...for at most this many seconds of full-rate production.
    static constexpr double kOfflineCapSeconds = 14400;
    // Each invasion of an absence that no shell stops costs this many seconds
    // of full-rate production.
    static constexpr double kInvasionCostSeconds = 10;
    // Invasions of an absence come this many seconds apart, and at most so
    // many are counted.
    static constexpr int kInvasionPeriodSeconds = 21600;
    static constexpr int kInvasionsCounted = 8;

    // What an absence brought and cost.
    struct Absence {
        double gain = 0;     // chinsuko made meanwhile, not counted in the gross
        int repelled = 0;    // invasions the shells stopped
        int gotThrough = 0;  // invasions no shell was left for
        double loss = 0;     // what those destroyed
        int shellsLeft = 0;
    };

    static double stock();
    static double gross();
    static double record();
    double rate() const { return rate_; }
    double fraction() const { return fraction_; }

    // The rate the save kept, for the first tick; no fraction carried yet.
    void reload();
    // A tenth of the rate; the whole chinsuko of it go to the stock and the
    // gross. Returns how many, 0 when the fraction is still under one.
    double tick();
    // The stock becomes the record when it reaches it.
    static void keepRecord();
    // The rate the factories give now; the save keeps it.
    void setRate(double perSecond);

    // Takes the price from the stock; false, and nothing taken, when the
    // stock is short (or either is no number, or the price is below 0).
    static bool pay(double price);
    // A tap's chinsuko: to the stock, the gross and the tapped total.
    static void addTapped(int power);
    // Destroys that share of the stock unless it would leave less than
    // floor; a share outside 0 to 1 destroys nothing. Returns the loss taken.
    static std::optional<double> destroy(double share, double floor);
    // So many seconds of production at the current rate, to the stock only.
    double grantSeconds(double seconds) const;
    // The production of an absence and the invasions it let in, settled on
    // the stored rate and stock against the shells held.
    static Absence settleAbsence(int64_t secondsAway, int shells);

private:
    static void setStock(double value);

    double rate_ = 0;
    double fraction_ = 0;
};

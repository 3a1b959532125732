/*
 * Turns the largest stock on record into an upper limit for the kind, then draws evenly from 0 to
 * that limit.
 */
#include "game/ukon/omikuzi_ukon.h"

#include <array>

#include "core/save_data.h"
#include "engine/base/random.h"
#include "game/ukon/ukon_record.h"

namespace {

struct Band {
    double from;
    int highestKind;
};

// Each band starts at its record; kinds 6 to 8 come only in the last.
constexpr std::array<Band, 6> kBands{{
    {1e3, 1},
    {1e4, 2},
    {1e5, 3},
    {1e6, 4},
    {1e7, 5},
    {1e8, 8},
}};

}  // namespace

int OmikuziUkon::highestKind(double maxPossession) {
    int highest = 0;
    for (const Band& band : kBands) {
        // The bands must stay in rising order, since the last one reached wins: 50000 passes 1e3
        // and 1e4 and gives 2.
        if (maxPossession >= band.from) {
            highest = band.highestKind;
        }
    }
    return highest;
}

std::shared_ptr<UkonRecord> OmikuziUkon::Omikuzi() {
    const int kind = kiln::random(0, highestKind(save::read(save::maxPossessionChinsuko)));
    return UkonRecord::create(kind);
}

#include "core/save_repair.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "core/save_data.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "game/items/item_catalogue.h"
#include "game/ukon/ukon_catalogue.h"

namespace save {

namespace {

void say(const std::string& key, const std::string& what) {
    kiln::logLine("save: '" + key + "' " + what);
}

std::string shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The strongest tap an item gives.
int largestTapPower() {
    int largest = 1;
    for (const ItemCatalogueRow& row : ItemCatalogue::rows()) {
        if (ItemCatalogue::effect(row.rewriteParamName) == ItemEffect::TapPower) {
            largest = std::max(largest, static_cast<int>(row.rewriteParam));
        }
    }
    return largest;
}

// Stocks and totals: finite and not below 0; otherwise 0. A rate is kept in
// single precision, so it must also fit one.
template <class Stored>
void amount(const SaveKey<double, Stored>& key,
            double largest = std::numeric_limits<double>::max()) {
    const double value = read(key);
    if (!(value >= 0 && value <= largest)) {
        say(key.name, "holds " + shown(value) + ", which is no amount; it starts again from 0");
        write(key, 0.0);
    }
}

// Steps and counts: within their table or at least 0.
void whole(const SaveKey<int>& key, int lo, int hi = std::numeric_limits<int>::max()) {
    if (!kiln::Engine::get().store().contains(key.name)) {
        return;
    }
    const int value = read(key);
    if (value < lo || value > hi) {
        const int clamped = std::clamp(value, lo, hi);
        say(key.name, "holds " + std::to_string(value) + ", outside " + std::to_string(lo) +
                          " to " + std::to_string(hi) + "; it is taken as " +
                          std::to_string(clamped));
        write(key, clamped);
    }
}

// The share of the stock an invader destroys: 0 to 1, else the catalogue's.
void invaderShares() {
    for (int kind = 0; kind < kUkonKinds; ++kind) {
        const UkonCatalogueEntry& entry = kUkonCatalogue.at(static_cast<std::size_t>(kind));
        const SaveKey<std::string> key =
            ukonField(UkonField::rewriteParam, kind, kiln::numberText(entry.rewriteParam));
        const std::string stored = read(key);
        const float share = kiln::leadingNumber<float>(stored);
        if (!(share >= 0 && share <= 1)) {
            say(key.name, "holds '" + stored +
                              "', no share of the stock from 0 to 1; it is taken as " + key.def);
            write(key, key.def);
        }
    }
}

}  // namespace

void repairHostileValues() {
    amount(chinsuko);
    amount(grossChinsuko);
    amount(maxPossessionChinsuko);
    amount(tapChinsuko);
    amount(breakChinsuko);
    amount(productRate, std::numeric_limits<float>::max());

    whole(progressStage, 0, kProgressSteps);
    whole(scenarioCompleteFlag, 0, kStorySteps);
    whole(gameRound, 1, 2);
    whole(timeSpeed, 1, 10);
    // No step of the tutorial: started again, it could wait for taps or
    // talks the rest of the save has already had, so it is taken as done.
    if (const int step = read(tutorialConditions); step < 0) {
        say(tutorialConditions.name, "holds " + std::to_string(step) +
                                         ", no step of the tutorial; it is taken as finished (" +
                                         std::to_string(kTutorialFinished) + ")");
        write(tutorialConditions, kTutorialFinished);
    }
    whole(shotShell, 1, largestTapPower());
    for (const SaveKey<int>* count :
         {&tapSubmarine, &shooter, &shooterLimit, &visitUkon, &beatOffUkon, &collectionNewCount,
          &tutorialSubMarinTapCount}) {
        whole(*count, 0);
    }
    for (const SaveKey<int>& count : tapItems) {
        whole(count, 0);
    }

    if (read(enterBgTimeAt) < 0) {
        say(enterBgTimeAt.name, "holds " + std::to_string(read(enterBgTimeAt)) +
                                    ", no time; it is taken as no leave on record");
        write(enterBgTimeAt, int64_t{0});
    }
    invaderShares();
}

}  // namespace save

/*
 * Turns the fixed catalogue and the save data into a stage's factories. The best booster bought
 * for each kind is worked out once for all kinds; then one factory is created per catalogue row,
 * with its saved count, its factor and its picture paths. Stored values are checked before use, so
 * a bad kind number or a negative count does not reach a factory.
 */
#include "game/factories/factory_generator.h"

#include <array>
#include <cstdio>
#include <string>

#include "core/save_data.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "game/factories/factory.h"
#include "game/factories/factory_catalogue.h"
#include "game/items/item_catalogue.h"
#include "texts/texts.h"

namespace {

constexpr int kKinds = static_cast<int>(kFactoryCatalogue.size());
// Names are looked up by catalogue index, so a row added without a name stops the build instead of
// reading past the end of the list.
static_assert(std::tuple_size_v<decltype(Texts::factoryNames)> == kFactoryCatalogue.size());

// The largest booster multiplier bought for each kind; 1 when none was.
std::array<int, kKinds> boughtFactors() {
    std::array<int, kKinds> factors;
    // Starts at 1 so that a kind without boosters keeps its plain production; 0 would wipe it out.
    factors.fill(1);
    for (int i = ItemCatalogue::kFirstBooster; i <= ItemCatalogue::kLastBooster; ++i) {
        if (save::read(ItemCatalogue::key(save::ItemField::soldOut, i)) != "true") {
            continue;
        }
        int kind = kiln::leadingNumber<int>(
            save::read(ItemCatalogue::key(save::ItemField::rewriteParamName, i)));
        // The kind comes from stored text and is used as an array index below, so a value outside
        // the catalogue is skipped.
        if (kind < 0 || kind >= kKinds) {
            continue;
        }
        int multiplier = kiln::leadingNumber<int>(
            save::read(ItemCatalogue::key(save::ItemField::rewriteParam, i)));
        // Boosters of one kind do not multiply each other; the largest counts. With 2 and 20
        // bought the factor is 20, whatever order they are stored in.
        if (multiplier > factors[kind]) {
            factors[kind] = multiplier;
        }
    }
    return factors;
}

// A count below 0 can only come from a corrupt store; it would make the kind
// produce a loss, so it counts as none owned.
int ownedCount(int kind) {
    SaveKey<int> key = save::factoryCount(kind);
    int owned = save::read(key);
    if (owned < 0) {
        kiln::logLine("factory count " + std::to_string(owned) + " under key " + key.name +
                      " is negative; counting none owned");
        return 0;
    }
    return owned;
}

std::string picture(const char* base, int number, const char* suffix) {
    return base + std::to_string(number) + suffix;
}

// Pads to two digits as the popup pictures' names need: 3 gives "03" and 11 stays "11". The icons
// and bands use picture, which does not pad.
std::string twoDigitPicture(const char* base, int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return base + std::string(digits) + ".png";
}

}  // namespace

void FactoryGenerator::generateFactory(std::vector<std::shared_ptr<Factory>>& factories,
                                       kiln::Node& container, bool tutorial) const {
    save::flush();
    std::array<int, kKinds> factors = boughtFactors();
    for (const FactoryCatalogueRow& row : kFactoryCatalogue) {
        const int index = row.index;
        // Kinds count from 0 but picture files from 1, so kind 0 uses icon1.png.
        const int n = index + 1;
        auto factory =
            Factory::create(index, std::string(texts().factoryNames[index]), ownedCount(index),
                            row.basePrice, row.capacity, picture("Factories/icon", n, ".png"),
                            row.rate, factors[index], picture("Factories/factory_bg_", n, ".png"),
                            row.maxNumber, twoDigitPicture("Factories/maingamePopupBg", n),
                            twoDigitPicture("Factories/maingamePopupBg-before", n), !tutorial);
        factories.push_back(factory);
        container.addChild(factory, 2);
    }
}

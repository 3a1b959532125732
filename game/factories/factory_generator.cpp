#include "game/factories/factory_generator.h"

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/save_data.h"
#include "game/factories/factory.h"
#include "game/factories/factory_catalogue.h"
#include "game/items/item_catalogue.h"

namespace {

constexpr int kKinds = static_cast<int>(kFactoryCatalogue.size());

// The leading decimal number of a text, as atoi reads it: "20.5" is 20, an
// empty or foreign text 0. Out-of-range numbers are clamped instead of
// overflowing.
int leadingInt(const std::string& text) {
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

template <class T>
T extract(const char* text) {
    T value{};
    std::istringstream(text) >> value;
    return value;
}

// The largest booster multiplier bought for each kind; 1 when none was.
std::array<int, kKinds> boughtFactors() {
    std::array<int, kKinds> factors;
    factors.fill(1);
    for (int i = ItemCatalogue::kFirstBooster; i <= ItemCatalogue::kLastBooster; ++i) {
        if (save::read(ItemCatalogue::key(save::ItemField::soldOut, i)) != "true") {
            continue;
        }
        int kind = leadingInt(save::read(ItemCatalogue::key(save::ItemField::rewriteParamName, i)));
        if (kind < 0 || kind >= kKinds) {
            continue;
        }
        int multiplier =
            leadingInt(save::read(ItemCatalogue::key(save::ItemField::rewriteParam, i)));
        if (multiplier > factors[kind]) {
            factors[kind] = multiplier;
        }
    }
    return factors;
}

std::string picture(const char* base, int number, const char* suffix) {
    return base + std::to_string(number) + suffix;
}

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
        int index = std::atoi(row.index);
        int n = index + 1;
        auto factory = Factory::create(
            index, row.name, save::read(save::factoryCount(index)), extract<double>(row.basePrice),
            extract<float>(row.capacity), picture("Factories/icon", n, ".png"),
            extract<float>(row.rate), factors[index], picture("Factories/factory_bg_", n, ".png"),
            std::atoi(row.maxNumber), twoDigitPicture("Factories/maingamePopupBg", n),
            twoDigitPicture("Factories/maingamePopupBg-before", n), !tutorial);
        factories.push_back(factory);
        container.addChild(factory, 2);
    }
}

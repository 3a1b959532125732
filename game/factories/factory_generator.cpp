#include "game/factories/factory_generator.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/save_data.h"
#include "core/text_number.h"
#include "game/factories/factory.h"
#include "game/factories/factory_catalogue.h"
#include "game/items/item_catalogue.h"

namespace {

constexpr int kKinds = static_cast<int>(kFactoryCatalogue.size());

using text_number::leading;
using text_number::leadingInt;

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
            index, row.name, save::read(save::factoryCount(index)), leading<double>(row.basePrice),
            leading<float>(row.capacity), picture("Factories/icon", n, ".png"),
            leading<float>(row.rate), factors[index], picture("Factories/factory_bg_", n, ".png"),
            std::atoi(row.maxNumber), twoDigitPicture("Factories/maingamePopupBg", n),
            twoDigitPicture("Factories/maingamePopupBg-before", n), !tutorial);
        factories.push_back(factory);
        container.addChild(factory, 2);
    }
}

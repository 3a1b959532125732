#include "core/save_data.h"
#include "game/factories/factory.h"
#include "game/items/item_catalogue.h"
#include "game/main/main_game.h"
#include "game/screens/screen_stack.h"
#include "game/shop/item_shop.h"

// What a bought item changes. The shop closed itself to send it; a fresh one
// opens with the confirmation page.

namespace {

int intField(const kiln::ValueMap& record, const char* key) {
    auto found = record.find(key);
    return found == record.end() ? 0 : found->second.asInt();
}

}  // namespace

void MainGame::onBuyItem(const kiln::ValueMap& item) {
    const int code = intField(item, "rewriteParamName");
    const int param = intField(item, "rewriteParam");
    switch (ItemCatalogue::effect(code)) {
        case ItemEffect::FactoryBooster: {
            // Boosters replace each other: a weaker one bought later changes nothing.
            const SaveKey<int> applied = save::factoryRate(code);
            if (save::read(applied) < param && code < static_cast<int>(factories.size())) {
                factories[static_cast<std::size_t>(code)]->setItemFactor(param);
                factories[static_cast<std::size_t>(code)]->updateLabels();
                save::write(applied, param);
                save::flush();
            }
            break;
        }
        case ItemEffect::TapPower:
            tap.setPower(param);
            break;
        case ItemEffect::ShooterLimit:
            save::write(save::shooterLimit, param);
            save::flush();
            break;
        case ItemEffect::ShooterUnit:
        case ItemEffect::None:
            break;
    }
    screens->push(ItemShop::create(item));
}

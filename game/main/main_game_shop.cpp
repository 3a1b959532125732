#include "core/save_data.h"
#include "game/factories/factory.h"
#include "game/items/item_catalogue.h"
#include "game/items/item_shop.h"
#include "game/main/main_game.h"

// The Shop button and what a bought item changes. The shop is one of the three
// menu screens, so opening it closes whichever other one is open.

namespace {

int intField(const kiln::ValueMap& record, const char* key) {
    auto found = record.find(key);
    return found == record.end() ? 0 : found->second.asInt();
}

}  // namespace

void MainGame::onShopButton() {
    hideAd();
    menuMarkItemOff();
    if (makeRoomForMenuScreen(kShopTag, kCollectionTag, kHistoryTag)) {
        addChild(ItemShop::create(), ItemShop::kZOrder, kShopTag);
    }
}

void MainGame::onBuyItem(const kiln::ValueMap& item) {
    const int code = intField(item, "rewriteParamName");
    const int param = intField(item, "rewriteParam");
    if (code >= 0 && code <= ItemCatalogue::kLastBoosterCode) {
        // Boosters replace each other: a weaker one bought later changes nothing.
        const SaveKey<int> applied = save::factoryRate(code);
        if (save::read(applied) < param && code < static_cast<int>(factories.size())) {
            factories[static_cast<std::size_t>(code)]->setItemFactor(param);
            factories[static_cast<std::size_t>(code)]->updateLabels();
            save::write(applied, param);
            save::flush();
        }
    } else if (code == ItemCatalogue::kTapPowerCode) {
        tapPower = param;
        save::write(save::shotShell, param);
        save::flush();
    } else if (code == ItemCatalogue::kShooterLimitCode) {
        save::write(save::shooterLimit, param);
        save::flush();
    }
    addChild(ItemShop::create(item), ItemShop::kZOrder, kShopTag);
}

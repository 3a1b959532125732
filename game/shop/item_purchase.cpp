// The buy button of an item's on-sale page.

#include <algorithm>
#include <cmath>

#include "core/game_events.h"
#include "core/save_data.h"
#include "engine/action/actions.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "game/items/item_catalogue.h"
#include "game/main/production.h"
#include "game/shop/item.h"
#include "game/shop/item_shop.h"
#include "game/ui/sound_effect.h"

namespace {

// The refusal's flash: three red pulses of the label's height.
void flashRed(kiln::Node& label) {
    label.stopAllActions();
    label.setScale(1);
    auto pulse = kiln::Sequence::create({
        kiln::TintTo::create(0, kiln::Color3B::red()),
        kiln::ScaleBy::create(0.2f, 1, 1.25f),
        kiln::TintTo::create(0, kiln::Color3B::white()),
        kiln::ScaleBy::create(0.2f, 1, 0.8f),
    });
    label.runAction(kiln::Repeat::create(pulse, 3));
}

}  // namespace

void Item::buy(kiln::Node& content, ItemShop& shop) {
    // Removing the shop below would free this item and the page mid-handler.
    auto keepShop = shop.self();

    bool shooterUnit = isShooterUnit();
    double price = currentPrice();
    bool allowed = true;
    int held = 0;
    int limit = 0;
    if (shooterUnit) {
        held = save::read(save::shooter);
        limit = save::read(save::shooterLimit);
        allowed = held < limit;
    }
    if (!allowed) {
        playSoundEffect("ng.ogg");
        if (kiln::Node* count = content.getChildByName("shooterLabel")) {
            flashRed(*count);
        }
        return;
    }
    if (!Production::pay(price)) {
        playSoundEffect("ng.ogg");
        if (auto label = priceLabel.lock()) {
            flashRed(*label);
        }
        return;
    }
    playSoundEffect("buy.ogg");

    if (shooterUnit) {
        buyShooterUnit(held, limit);
        return;
    }
    kiln::ValueMap record = purchaseRecord();
    shop.dismiss();
    game_event::send(game_event::buyItem, record);
}

// The page stays open and follows the new count and price in place.
void Item::buyShooterUnit(int held, int limit) {
    // In single precision, and kept in range on a corrupt record.
    float sum = static_cast<float>(held) + rewriteParam;
    int nowHeld = std::isfinite(sum) ? static_cast<int>(std::clamp(sum, -2.0e9f, 2.0e9f)) : held;
    save::write(save::shooter, nowHeld);
    save::flush();
    if (auto count = shooterLabel.lock()) {
        count->setString(shellCountText(nowHeld, limit));
    }
    if (auto coinSprite = coin.lock()) {
        coinSprite->setPosition(shooterCoinX(nowHeld), coinSprite->getPositionY());
    }
    if (auto label = priceLabel.lock()) {
        label->setString(priceText(priceWithShellsHeld(nowHeld)));
    }
}

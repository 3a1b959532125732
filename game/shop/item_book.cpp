// The detail pages of an item, opened over the shop from its cell.

#include <algorithm>
#include <string>

#include "core/format.h"
#include "core/save_data.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "game/items/item_detail_layer.h"
#include "game/shop/item.h"
#include "game/shop/item_shop.h"
#include "game/ui/look.h"
#include "game/ui/popup.h"
#include "texts/texts.h"

namespace {

constexpr char kCoinPicture[] = "res/chinsuko.png";
constexpr int kPageZOrder = 3;
constexpr int kPriceZOrder = 5;
// Shared by the coin and the price label, so both stay on one line.
constexpr float kPriceY = 515;

// The page's popup over the shop, with its picture; the rest goes on its panel.
Popup& openPage(ItemShop& shop, const char* sound, const std::string& picture) {
    auto popup = ItemDetailLayer::create({.dimmerAlpha = 128, .openSound = sound});
    popup->open(shop, ItemShop::kDetailZOrder, ItemShop::kDetailTag);
    auto sprite = kiln::Sprite::create(picture);
    sprite->setName("itemBookPicture");
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(360, 650);
    popup->panel().addChild(sprite, kPageZOrder);
    // The local pointer ends here, so the reference is good only as long as the opened popup is
    // held by the scene.
    return *popup;
}

void addPageClose(Popup& page) {
    page.addCloseButton({{650, 985}, "itemCloseButton"});
}

std::shared_ptr<kiln::Label> priceAreaLabel(const std::string& text, float size, kiln::Vec2 at) {
    auto label = kiln::Label::createWithTTF(text, font::kBold, size);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    return label;
}

}  // namespace

// Used when the page is built and again by buyShooterUnit, so the refreshed label keeps the same
// wording.
std::string Item::shellCountText(int held, int limit) {
    return fill(texts().shellCount, {std::to_string(held), std::to_string(limit)});
}

std::string Item::priceText(double price) {
    return format::formatNumber(price) + std::string(texts().chinsukoUnit);
}

// Ten units further left for each shell held: none gives 250, five give 200. A negative count is
// treated as none, so the coin never goes right of 250.
float Item::shooterCoinX(int held) {
    return 250.0f - 10.0f * static_cast<float>(std::max(held, 0));
}

// The one page with a price and a buy button. Each opening points the stored labels and coin at
// the new page, so a purchase updates the page opened last.
void Item::createItemBook(ItemShop& shop) {
    Popup& page = openPage(shop, sound::kPopup, itemBookSpriteAddress);
    spriteItemBook(page.panel());
    addPageClose(page);
    buttonSpriteBuy(page.panel(), shop);
}

void Item::createNoSellItemBook(ItemShop& shop) {
    addPageClose(openPage(shop, sound::kPopup, noSellItemBookSpriteAddress));
}

void Item::createSoldOutItemBook(ItemShop& shop) {
    addPageClose(openPage(shop, sound::kPopup, soldOutItemBookSpriteAddress));
}

// Static, so it needs only a picture path and no item; it passes no opening sound, unlike the
// other three pages.
void Item::createSoldOutItemBookBuyLater(ItemShop& shop, const std::string& picture) {
    addPageClose(openPage(shop, nullptr, picture));
}

void Item::spriteItemBook(kiln::Node& content) {
    auto coinSprite = kiln::Sprite::create(kCoinPicture);
    coinSprite->setName("itemCoin");
    coinSprite->setAnchorPoint({0.5f, 0.5f});
    coinSprite->setRotation(-30);
    // The item's own cost stands unless this is a shooter unit, whose price is worked out below
    // from the shells held.
    double price = itemCost;
    if (isShooterUnit()) {
        int held = save::read(save::shooter);
        int limit = save::read(save::shooterLimit);
        auto count = priceAreaLabel(shellCountText(held, limit), 23, {359, 560});
        count->setName("shooterLabel");
        content.addChild(count, kPriceZOrder);
        // Held weakly: the panel owns the label, and once the page is gone the purchase code finds
        // nothing to update.
        shooterLabel = count;
        coinSprite->setPosition(shooterCoinX(held), kPriceY);
        price = priceWithShellsHeld(held);
    } else {
        // The coin sits left of the centred price, further out for longer prices.
        auto length = static_cast<float>(format::formatNumber(itemCost).size());
        // Only the number is measured, not the unit after it: five characters put the coin at 239,
        // nine at 207.
        coinSprite->setPosition(279.0f - 8.0f * length, kPriceY);
    }
    content.addChild(coinSprite, kPriceZOrder);
    coin = coinSprite;

    // Built after the branch above, because a shooter unit's price is known only then.
    auto cost = priceAreaLabel(priceText(price), 24, {359, kPriceY});
    cost->setName("shooterCostLabel");
    content.addChild(cost, kPriceZOrder);
    priceLabel = cost;
}

void Item::buttonSpriteBuy(kiln::Node& content, ItemShop& shop) {
    auto button = kiln::Button::create("item/buyButton.png");
    button->setName("itemBuyButton");
    button->setPosition(360, 400);
    // The page and the shop are looked up again when the tap comes; the item
    // by its index, since the shop's items may have moved.
    std::weak_ptr<kiln::Node> page = content.self();
    std::weak_ptr<kiln::Node> alive = shop.self();
    // Both captures are weak because the button lies inside the page: a strong pointer in its own
    // listener would keep the page alive in a cycle.
    button->addClickEventListener([page, alive, index = getIndex()](kiln::Node*) {
        auto panel = page.lock();
        auto node = alive.lock();
        // With either one gone the tap does nothing. Otherwise both locked pointers last until buy
        // returns, even when the purchase dismisses the shop.
        if (panel && node) {
            auto& open = static_cast<ItemShop&>(*node);
            open.getItem(index).buy(*panel, open);
        }
    });
    content.addChild(button, kPageZOrder);
}

// The detail pages of an item, opened over the shop from its cell.

#include <algorithm>
#include <string>

#include "core/format.h"
#include "core/save_data.h"
#include "engine/action/actions.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/items/item.h"
#include "game/items/item_detail_layer.h"
#include "game/items/item_shop.h"
#include "game/main/sound_effect.h"

namespace {

// Builds the pages that cover the shop with one item's details. Each create method calls openPage,
// which hangs a blocker in the shop and a content layer in the blocker, then fills the content
// with a picture and a close button. Only createItemBook adds the price area and the buy button.
// growIn finally scales the content up from nothing. Closing removes the blocker, which takes the
// whole page with it.
constexpr char kPriceFont[] = "fonts/mplus-1p-bold.ttf";
constexpr char kCoinPicture[] = "res/chinsuko.png";
constexpr int kPageZOrder = 3;
constexpr int kPriceZOrder = 5;
constexpr float kPriceY = 515;

// Plain references, not owners: they hold only while the blocker hangs in the shop and the content
// in the blocker.
struct Page {
    kiln::Node& blocker;
    kiln::Node& content;
};

// The page's blocker, dimmer and content layer, already over the shop.
Page openPage(ItemShop& shop, const char* sound) {
    auto blocker = ItemDetailLayer::create();
    shop.addChild(blocker, ItemShop::kDetailZOrder, ItemShop::kDetailTag);
    // Half-transparent black, alpha 128 of 255. It belongs to the blocker and not to the content,
    // so it covers the shop at full size while the content is still growing.
    blocker->addChild(kiln::LayerColor::create({0, 0, 0, 128}));
    auto content = kiln::Layer::create();
    blocker->addChild(content);
    // A null sound opens the page silently, as createSoldOutItemBookBuyLater does.
    if (sound) {
        playSoundEffect(sound);
    }
    return {*blocker, *content};
}

void addPagePicture(kiln::Node& content, const std::string& picture) {
    auto sprite = kiln::Sprite::create(picture);
    sprite->setName("itemBookPicture");
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(360, 650);
    content.addChild(sprite, kPageZOrder);
}

void buttonSpriteClose(kiln::Node& content, kiln::Node& blocker) {
    auto close = kiln::Button::create("button_ex.png");
    close->setName("itemCloseButton");
    close->setRotation(45);
    close->setPosition(650, 985);
    // The captured blocker is an ancestor of this button, so it is there whenever the button can
    // be pressed. Removing it also removes the button, so that step comes last.
    close->addClickEventListener([&blocker](kiln::Node*) {
        playSoundEffect("popout.ogg");
        blocker.removeFromParentAndCleanup(true);
    });
    content.addChild(close, kPageZOrder);
}

// From the middle of the screen, where the page's picture is.
void growIn(kiln::Node& content) {
    content.setAnchorPoint({0.5f, 0.5f});
    // With the anchor in the middle, a position of half the size keeps the layer's lower left
    // corner at the origin once it is at full scale: a layer 720 wide goes to x 360.
    content.setPosition(content.getContentSize().width / 2, content.getContentSize().height / 2);
    content.setScale(0);
    content.runAction(kiln::ScaleTo::create(0.25f, 1));
}

std::shared_ptr<kiln::Label> priceAreaLabel(const std::string& text, float size, kiln::Vec2 at) {
    auto label = kiln::Label::createWithTTF(text, kPriceFont, size);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    return label;
}

}  // namespace

std::string Item::shellCountText(int held, int limit) {
    return "所持数： " + std::to_string(held) + "個 (最大:" + std::to_string(limit) + "個)";
}

std::string Item::priceText(double price) {
    return format::formatNumber(price) + " ちんすこう";
}

// Each shell held adds a zero to the price, so the coin moves 10 further left: 250 with none, 220
// with three. A negative count is treated as none.
float Item::shooterCoinX(int held) {
    return 250.0f - 10.0f * static_cast<float>(std::max(held, 0));
}

void Item::createItemBook(ItemShop& shop) {
    Page page = openPage(shop, "popup.ogg");
    spriteItemBook(page.content);
    buttonSpriteClose(page.content, page.blocker);
    buttonSpriteBuy(page.content, shop);
    growIn(page.content);
}

void Item::createNoSellItemBook(ItemShop& shop) {
    Page page = openPage(shop, "popup.ogg");
    addPagePicture(page.content, noSellItemBookSpriteAddress);
    buttonSpriteClose(page.content, page.blocker);
    growIn(page.content);
}

void Item::createSoldOutItemBook(ItemShop& shop) {
    Page page = openPage(shop, "popup.ogg");
    addPagePicture(page.content, soldOutItemBookSpriteAddress);
    buttonSpriteClose(page.content, page.blocker);
    growIn(page.content);
}

void Item::createSoldOutItemBookBuyLater(ItemShop& shop, const std::string& picture) {
    Page page = openPage(shop, nullptr);
    addPagePicture(page.content, picture);
    buttonSpriteClose(page.content, page.blocker);
    growIn(page.content);
}

void Item::spriteItemBook(kiln::Node& content) {
    addPagePicture(content, itemBookSpriteAddress);

    auto coinSprite = kiln::Sprite::create(kCoinPicture);
    coinSprite->setName("itemCoin");
    coinSprite->setAnchorPoint({0.5f, 0.5f});
    coinSprite->setRotation(-30);
    double price = itemCost;
    if (isShooterUnit()) {
        int held = save::read(save::shooter);
        int limit = save::read(save::shooterLimit);
        auto count = priceAreaLabel(shellCountText(held, limit), 23, {359, 560});
        count->setName("shooterLabel");
        content.addChild(count, kPriceZOrder);
        shooterLabel = count;
        coinSprite->setPosition(shooterCoinX(held), kPriceY);
        // The same rule as currentPrice, applied to the count just shown, so the label and the
        // shell count agree.
        price = priceWithShellsHeld(held);
    } else {
        // The coin sits left of the centred price, further out for longer prices.
        auto length = static_cast<float>(format::formatNumber(itemCost).size());
        // The label is centred and spreads to both sides as it gets longer. A formatted price of
        // three bytes puts the coin at 279 - 24 = 255.
        coinSprite->setPosition(279.0f - 8.0f * length, kPriceY);
    }
    content.addChild(coinSprite, kPriceZOrder);
    coin = coinSprite;

    auto cost = priceAreaLabel(priceText(price), 24, {359, kPriceY});
    cost->setName("shooterCostLabel");
    content.addChild(cost, kPriceZOrder);
    priceLabel = cost;
}

void Item::buttonSpriteBuy(kiln::Node& content, ItemShop& shop) {
    auto button = kiln::Button::create("item/buyButton.png");
    button->setName("itemBuyButton");
    button->setPosition(360, 400);
    // The item and the shop have to outlive the button; the content does so as its parent.
    button->addClickEventListener([this, &content, &shop](kiln::Node*) { buy(content, shop); });
    content.addChild(button, kPageZOrder);
}

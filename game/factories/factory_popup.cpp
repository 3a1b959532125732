/*
 * Runs the purchase popup of one factory kind, from the dimmed scene behind it to the payment and
 * the saved count. open stores the factory, index and wallet, and build then lays out the nodes,
 * some in the popup and some directly in the scene. Each press on the buy button goes through buy,
 * which either has the wallet pay and adds a unit or flashes the price. The close callback takes
 * the scene's nodes away again and returns the band button. The factory is held weakly, so code
 * that runs later locks it and copes with its absence.
 */
#include "game/factories/factory_popup.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/save_data.h"
#include "engine/action/actions.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "game/factories/factory.h"
#include "game/items/item_catalogue.h"
#include "game/ui/look.h"
#include "game/ui/sound_effect.h"
#include "texts/texts.h"

namespace {

constexpr char kDimmerName[] = "popupDimmer";

std::string countText(int owned) {
    return std::string(texts().factoryOwned) + format::formatNumber(owned);
}

std::string priceText(double price) {
    return std::string(texts().factoryCost) + format::formatNumber(price);
}

std::shared_ptr<kiln::Label> makeLabel(const std::string& text, kiln::Vec2 position) {
    auto label = kiln::Label::createWithTTF(text, font::kBold, 35);
    label->setTextColor({255, 255, 255, 255});
    label->setAnchorPoint({0, 0});
    label->setPosition(position);
    return label;
}

}  // namespace

// Shrinks the price label by 0.05 for each digit beyond 12, so that long prices take less width. A
// 13-digit price gets 0.95, one of 20 digits 0.6, and 31 digits reach the lower limit of 0.05.
float FactoryPopup::priceLabelScale(double price) {
    constexpr float kSmallest = 0.05f;
    // Checked first because the logarithm of an infinite price has no valid conversion to int.
    if (!std::isfinite(price)) {
        return kSmallest;
    }
    const int digits = static_cast<int>(std::log10(price)) + 1;
    if (digits <= 12) {
        return 1;
    }
    // From 32 digits on the steps would reach zero and then turn the text over.
    return std::max(kSmallest, 1 - (static_cast<float>(digits - 12) / 100) * 5);
}

void FactoryPopup::open(kiln::Node& scene, const std::shared_ptr<Factory>& factory, int index,
                        Wallet wallet, const char* openSound) {
    auto popup = kiln::makeNode<FactoryPopup>(Look{.openSound = openSound});
    popup->setName("factoryPopup");
    popup->factory = factory;
    popup->index = index;
    popup->wallet = std::move(wallet);
    // build reads the factory and index, so both must be set by now.
    popup->build(scene);
    // The qualified name is needed: the static open of this class hides the inherited one.
    popup->Popup::open(scene, zorder::kFactoryPopup, kTag);
}

void FactoryPopup::build(kiln::Node& scene) {
    // The factory passed to open must not be null. The caller's pointer keeps it alive during this
    // call, whereas buy runs later and has to check.
    const std::shared_ptr<Factory> kind = factory.lock();
    // The dimmer and the frame belong to the scene and not to the popup, so closing the popup
    // would leave them behind; the callback below removes them by name and tag.
    scene.addChild(kiln::LayerColor::create({0, 0, 0, 168}), zorder::kDimmer, kDimmerName);
    auto frame = kiln::Sprite::create("bg_opacity.png");
    frame->setPosition(360, 640);
    scene.addChild(frame, zorder::kPopupFrame, kFrameTag);

    auto picture =
        kiln::Sprite::create(kind->getNumbers() > 0 ? kind->getpopupBgImagePath()
                                                    : kind->getpopupBgImagePathBeforeBuy());
    picture->setPosition(360, 640);
    picture->setScale(1.125f);
    // The tag, 10 for kind 0, is how buy finds this picture again on the first purchase.
    addChild(picture, 0, index + 10);

    auto buyButton = kiln::Button::create("res/buyButton.png");
    buyButton->setName("popupBuyButton");
    buyButton->setPosition(360, 330);
    buyButton->setScale(1.125f);
    // The popup owns the button, so it outlives every click.
    buyButton->addClickEventListener([this](kiln::Node*) { buy(); });
    addChild(buyButton, 3);
    addCloseButton({{660, 1020}, "popupCloseButton", 1.4f, true});
    kiln::Node* under = &scene;
    setOnClose([this, under] {
        // The scene owns the popup, so it is still there when the popup closes.
        under->removeChildByName(kDimmerName);
        under->removeChildByTag(kFrameTag);
        slideBandButtonBack();
    });

    addChild(makeLabel(countText(kind->getNumbers()), {160, 450}), 3, kCountLabelTag);
    const double price = kind->getPrice();
    auto priceLabel = makeLabel(priceText(price), {160, 400});
    priceLabel->setScale(priceLabelScale(price));
    addChild(priceLabel, 3, kPriceLabelTag);
}

void FactoryPopup::buy() {
    const std::shared_ptr<Factory> kind = factory.lock();
    if (!kind) {
        return;
    }
    // Price and count are taken before anything changes, as buyFactory raises the count and with
    // it the price.
    const double price = kind->getPrice();
    const int before = kind->getNumbers();
    // A refused payment leaves the count, the store and the texts as they were.
    if (!wallet.pay(price)) {
        refuse();
        return;
    }
    playSoundEffect(sound::kBuy);
    if (before == 0) {
        if (auto* picture = getChildByTag<kiln::Sprite>(index + 10)) {
            // The size is taken before the texture changes, so the new picture is shown with the
            // old one's rectangle.
            const kiln::Size size = picture->getContentSize();
            picture->setTexture(kind->getpopupBgImagePath());
            picture->setTextureRect({0, 0, size.width, size.height});
        }
    }
    kind->buyFactory();
    const int after = kind->getNumbers();
    // The payment and the unit go to the store together: a crash keeps both or neither.
    save::write(save::factoryCount(index), after);
    save::flush();

    // True when this purchase was the 1st unit, the 20th, or the one that reaches
    // strongestBoosterUnits for this kind: before is one less than the new count.
    if (before == 0 || before == 19 || before == ItemCatalogue::strongestBoosterUnits(index) - 1) {
        wallet.markItemShop();
    }
    // The first unit closes the popup, so the labels below are refreshed only from the second unit
    // on.
    if (after == 1) {
        close(false);
        return;
    }
    getChildByTag<kiln::Label>(kCountLabelTag)->setString(countText(after));
    auto* priceLabel = getChildByTag<kiln::Label>(kPriceLabelTag);
    const double next = kind->getPrice();
    priceLabel->setString(priceText(next));
    priceLabel->setScale(priceLabelScale(next));
}

void FactoryPopup::refuse() {
    playSoundEffect(sound::kRefused);
    auto* label = getChildByTag<kiln::Label>(kPriceLabelTag);
    // A flash may still be running from an earlier press. Left alone, it would run together with
    // the new one, and both would change the height and colour.
    label->stopAllActions();
    // Restart from the horizontal scale, which the flash never changes.
    label->setScale(label->getScaleX());
    auto paint = [label](kiln::Color4B color) {
        return kiln::CallFunc::create([label, color] { label->setTextColor(color); });
    };
    // One round stretches the height by 1.25 and then by 0.8, which gives 1 again, so the label
    // ends at its old size. It also ends white, even if an earlier flash was stopped while red.
    // Three rounds of 0.4 seconds take 1.2 seconds.
    label->runAction(kiln::Repeat::create(kiln::Sequence::create({
                                              paint({255, 0, 0, 255}),
                                              kiln::ScaleBy::create(0.2f, 1, 1.25f),
                                              paint({255, 255, 255, 255}),
                                              kiln::ScaleBy::create(0.2f, 1, 0.8f),
                                          }),
                                          3));
}

void FactoryPopup::slideBandButtonBack() const {
    const std::shared_ptr<Factory> kind = factory.lock();
    // Does nothing if the factory has gone in the meantime or has no such button.
    if (kiln::Node* button = kind ? kind->getChildByTag(Factory::kButtonTag) : nullptr) {
        button->runAction(kiln::Spawn::create(
            {kiln::MoveBy::create(0.25f, {-150, 0}), kiln::RotateBy::create(0.4f, 45)}));
    }
}

#include <cmath>

#include "core/format.h"
#include "core/save_data.h"
#include "engine/action/actions.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/factories/factory.h"
#include "game/factories/factory_buying_layer.h"
#include "game/items/item_catalogue.h"
#include "game/main/main_game.h"
#include "game/ui/look.h"
#include "game/ui/popup.h"
#include "game/ui/sound_effect.h"

// Buying factory units, one at a time, through a modal popup over the stage.

namespace {

constexpr char kDimmerName[] = "popupDimmer";

std::string countText(int owned) {
    return "所持数 : " + format::formatNumber(owned);
}

std::string priceText(double price) {
    return "消費数 : " + format::formatNumber(price);
}

std::shared_ptr<kiln::Label> makeLabel(const std::string& text, kiln::Vec2 position) {
    auto label = kiln::Label::createWithTTF(text, font::kBold, 35);
    label->setTextColor({255, 255, 255, 255});
    label->setAnchorPoint({0, 0});
    label->setPosition(position);
    return label;
}

}  // namespace

// Long prices shrink by 5 % for every digit beyond twelve, to fit the frame.
float MainGame::priceLabelScale(double price) const {
    const int digits = static_cast<int>(std::log10(price)) + 1;
    if (digits <= 12) {
        return 1;
    }
    return 1 - (static_cast<float>(digits - 12) / 100) * 5;
}

void MainGame::openFactoryPopup(double /*price*/, int index) {
    Factory& factory = *factories[index];

    auto blocker = FactoryBuyingLayer::create({.openSound = sound::kFactoryPopup});
    blocker->setName("factoryPopup");
    addChild(kiln::LayerColor::create({0, 0, 0, 168}), zorder::kDimmer, kDimmerName);
    auto frame = kiln::Sprite::create("bg_opacity.png");
    frame->setPosition(360, 640);
    addChild(frame, zorder::kPopupFrame, kPopupFrameTag);

    auto picture =
        kiln::Sprite::create(factory.getNumbers() > 0 ? factory.getpopupBgImagePath()
                                                      : factory.getpopupBgImagePathBeforeBuy());
    picture->setPosition(360, 640);
    picture->setScale(1.125f);
    blocker->addChild(picture, 0, index + 10);

    auto buy = kiln::Button::create("res/buyButton.png");
    buy->setName("popupBuyButton");
    buy->setPosition(360, 330);
    buy->setScale(1.125f);
    buy->addClickEventListener([this, index](kiln::Node*) { buyFromPopup(index); });
    blocker->addChild(buy, 3);
    blocker->addCloseButton({{660, 1020}, "popupCloseButton", 1.4f, true});
    // The dimmer and the frame lie on the scene itself, outside the popup.
    blocker->setOnClose([this, index] {
        removeChildByName(kDimmerName);
        removeChildByTag(kPopupFrameTag);
        slideBandButtonBack(index);
    });

    blocker->addChild(makeLabel(countText(factory.getNumbers()), {160, 450}), 3,
                      kPopupCountLabelTag);
    const double price = factory.getPrice();
    auto priceLabel = makeLabel(priceText(price), {160, 400});
    priceLabel->setScale(priceLabelScale(price));
    blocker->addChild(priceLabel, 3, kPopupPriceLabelTag);

    blocker->open(*this, zorder::kFactoryPopup, kPopupBlockerTag);
}

void MainGame::buyFromPopup(int index) {
    Factory& factory = *factories[index];
    const double price = factory.getPrice();
    const int before = factory.getNumbers();
    // Written as "at least the price", so a stock that is not a number never buys.
    if (!(stock >= price)) {
        refuseInPopup();
        return;
    }

    playSoundEffect(sound::kBuy);
    stock -= price;
    save::write(save::chinsuko, stock);
    kiln::Node* blocker = getChildByTag(kPopupBlockerTag);
    if (before == 0) {
        if (auto* picture = blocker->getChildByTag<kiln::Sprite>(index + 10)) {
            const kiln::Size size = picture->getContentSize();
            picture->setTexture(factory.getpopupBgImagePath());
            picture->setTextureRect({0, 0, size.width, size.height});
        }
    }
    factory.buyFactory();
    const int after = factory.getNumbers();
    // The payment and the unit go to the store together: a crash keeps both or neither.
    save::write(save::factoryCount(index), after);
    save::flush();

    if (before == 0 || before == 19 || before == ItemCatalogue::strongestBoosterUnits(index) - 1) {
        menuMarkItemOn();
    }
    if (after == 1) {
        closeFactoryPopup(false);
        return;
    }
    blocker->getChildByTag<kiln::Label>(kPopupCountLabelTag)->setString(countText(after));
    auto* priceLabel = blocker->getChildByTag<kiln::Label>(kPopupPriceLabelTag);
    const double next = factory.getPrice();
    priceLabel->setString(priceText(next));
    priceLabel->setScale(priceLabelScale(next));
}

void MainGame::refuseInPopup() {
    playSoundEffect(sound::kRefused);
    auto* label = getChildByTag(kPopupBlockerTag)->getChildByTag<kiln::Label>(kPopupPriceLabelTag);
    label->stopAllActions();
    // Restart from the horizontal scale, which the flash never changes.
    label->setScale(label->getScaleX());
    auto paint = [label](kiln::Color4B color) {
        return kiln::CallFunc::create([label, color] { label->setTextColor(color); });
    };
    label->runAction(kiln::Repeat::create(kiln::Sequence::create({
                                              paint({255, 0, 0, 255}),
                                              kiln::ScaleBy::create(0.2f, 1, 1.25f),
                                              paint({255, 255, 255, 255}),
                                              kiln::ScaleBy::create(0.2f, 1, 0.8f),
                                          }),
                                          3));
}

void MainGame::closeFactoryPopup(bool withSound) {
    if (auto* popup = getChildByTag<Popup>(kPopupBlockerTag)) {
        popup->close(withSound);
    }
}

void MainGame::slideBandButtonBack(int index) {
    if (kiln::Node* button = factories[index]->getChildByTag(Factory::kButtonTag)) {
        button->runAction(kiln::Spawn::create(
            {kiln::MoveBy::create(0.25f, {-150, 0}), kiln::RotateBy::create(0.4f, 45)}));
    }
}

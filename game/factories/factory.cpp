/*
 * Keeps the state of one factory kind and draws its band: background, unit icons, labels and a buy
 * button. init stores the values first and then builds the children, whose places and texts are
 * worked out from them. A press on the button only sends an event with the kind's number; the
 * count rises when buyFactory is called, which also updates the texts and adds an icon. Layer
 * order matters throughout: icons use 50 down to 1, the cover of an unowned kind 51, and the
 * strip, labels and button 52.
 */
#include "game/factories/factory.h"

#include <cmath>

#include "core/format.h"
#include "core/game_events.h"
#include "core/save_data.h"
#include "engine/action/actions.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "game/ui/look.h"
#include "texts/texts.h"

namespace {

constexpr float kFontSize = 22;
constexpr float kBandStep = 185;
constexpr float kBandScale = 1.125f;
constexpr int kMaxIcons = 50;
constexpr int kIconsPerRow = 10;
// The band helpers take points 515 below the band's place and add it back.
constexpr float kHelperOffset = 515;

}  // namespace

std::shared_ptr<Factory> Factory::create(int index, const std::string& name, int owned,
                                         double basePrice, float capacity,
                                         const std::string& iconImage, float rate, int itemFactor,
                                         const std::string& bandImage, int maxNumber,
                                         const std::string& popupImage,
                                         const std::string& popupImageBeforeBuy,
                                         bool buttonEnabled) {
    return kiln::makeNode<Factory>(index, name, owned, basePrice, capacity, iconImage, rate,
                                   itemFactor, bandImage, maxNumber, popupImage,
                                   popupImageBeforeBuy, buttonEnabled);
}

bool Factory::init(int index, const std::string& name, int owned, double basePriceIn,
                   float capacityIn, const std::string& iconImage, float rateIn, int itemFactorIn,
                   const std::string& bandImage, int maxNumberIn, const std::string& popupImage,
                   const std::string& popupImageBeforeBuy, bool buttonEnabledIn) {
    factoryTypeNumber = index;
    myName = name;
    numbers = owned;
    basePrice = basePriceIn;
    capacity = capacityIn;
    imagePath = iconImage;
    rate = rateIn;
    itemFactor = itemFactorIn;
    bgImagePath = bandImage;
    maxNumber = maxNumberIn;
    popupBgImagePath = popupImage;
    popupBgImagePathBeforeBuy = popupImageBeforeBuy;
    buttonEnabled = buttonEnabledIn;
    maxSpriteNumbers = kMaxIcons;
    // Read once here: the production figures go on using this value even if the saved one changes
    // later.
    timeSpeed = save::read(save::timeSpeed);

    auto background = kiln::Sprite::create(bgImagePath);
    background->setAnchorPoint({0, 0});
    background->setScale(kBandScale);
    background->setPosition(0, bandY(2125));
    addChild(background);

    // The cover lies at 51, above any icon but below the strip, labels and button, so those stay
    // visible on a kind not yet owned. buyFactory finds it by its tag and fades it out.
    if (numbers == 0) {
        auto notYet = kiln::Sprite::create("factory_bg_notyet.png");
        notYet->setAnchorPoint({0, 0});
        notYet->setScale(kBandScale);
        notYet->setPosition(0, bandY(2125));
        addChild(notYet, 51, kNotYetTag);
    }

    auto strip = kiln::Sprite::create("factory_bg_obi.png");
    strip->setAnchorPoint({0, 0});
    strip->setPosition(0, bandY(2251));
    addChild(strip, 52);

    generateButton(640, bandY(1680), buttonEnabled);
    initFactorySprites(numbers);
    generateLabels();
    return true;
}

float Factory::bandY(float top) const {
    // The place for kind 0 is passed in, and each further kind lies 185 lower: 2125 becomes 1570
    // for kind 3.
    return top - kBandStep * static_cast<float>(factoryTypeNumber);
}

void Factory::generateButton(float x, float y, bool enabled) {
    auto button = kiln::Button::create("button_ex.png");
    // Named as players count them, from 1, for scripts and tests.
    button->setName("factoryButton" + std::to_string(factoryTypeNumber + 1));
    // The caller passes 1680 for kind 0, so the button ends up at 2195.
    button->setPosition(x, y + kHelperOffset);
    button->setTouchEnabled(enabled);
    button->addTouchEventListener([this](kiln::Node* sender, kiln::Button::TouchEventType type) {
        // Only a completed press counts; the other touch phases would otherwise send the event and
        // start the slide several times for one press.
        if (type != kiln::Button::TouchEventType::Ended) {
            return;
        }
        messagingToMaingameFromFactory();
        // Slides the button 150 to the right. FactoryPopup moves it left by the same distance when
        // it closes, so the two distances must stay equal.
        sender->runAction(kiln::Spawn::create(
            {kiln::MoveBy::create(0.4f, {150, 0}), kiln::RotateBy::create(0.4f, 45)}));
    });
    addChild(button, 52, kButtonTag);
}

void Factory::generateLabels() {
    rateLabel =
        kiln::Label::createWithTTF("0.0" + std::string(texts().perSecond), font::kBold, kFontSize);
    rateLabel->setName("rateLabel");
    rateLabel->setAnchorPoint({1, 1});
    rateLabel->setPosition(700, bandY(2292));
    addChild(rateLabel, 52);
    rateLabel->setString(productionText());

    countLabel = kiln::Label::createWithTTF(countText(), font::kBold, kFontSize);
    countLabel->setName("countLabel");
    countLabel->setAnchorPoint({0, 1});
    countLabel->setPosition(20, bandY(2291));
    addChild(countLabel, 52);
}

void Factory::initFactorySprites(int count) {
    // Stops at 50 icons however many units are owned: a count of 80 draws 50, and a count of 0
    // draws none.
    for (int i = 0; i < count && i < maxSpriteNumbers; ++i) {
        kiln::Vec2 at = getPositionAtIndex(i);
        addFactorySprite(at.x, at.y, kMaxIcons - i);
    }
}

void Factory::addFactorySprite(float x, float y, int z) {
    auto icon = kiln::Sprite::create(imagePath);
    icon->setPosition(x, y + kHelperOffset);
    addChild(icon, z);
}

// Fills rows of ten from the left, each row 20 higher than the one before. Icon 13 of kind 0 is
// column 3 of row 1, so it is drawn at x 200 and y 2175, while icon 0 is at 60 and 2155. The y
// returned is 515 lower, because addFactorySprite adds that back.
kiln::Vec2 Factory::getPositionAtIndex(int i) const {
    int column = i % kIconsPerRow;
    int row = i / kIconsPerRow;
    float x = 50.0f + 50.0f * static_cast<float>(column);
    if (row % 2 == 0) {
        x += 10;  // rows 0, 2 and 4 sit a little right: the staggered look
    }
    float y = bandY(2155) + 20.0f * static_cast<float>(row);
    return {x, y - kHelperOffset};
}

double Factory::getPrice() const {
    // Grows with the units owned now, so it must be read before buyFactory raises the count. With
    // a base price of 15 and 2 units owned, the next costs 15 x 1.3225 = 19.8375; nothing is
    // rounded here.
    return basePrice * std::pow(1.15, static_cast<double>(numbers));
}

double Factory::getRatePerSeconds() const {
    // For example, 3 units of capacity 0.5 with an item factor of 20 and a time speed of 1 give 30
    // per second.
    float perSecond = static_cast<float>(numbers) * capacity;
    perSecond *= static_cast<float>(itemFactor);
    perSecond *= static_cast<float>(timeSpeed);
    return perSecond;
}

double Factory::getUnitRate() const {
    return static_cast<double>(capacity) * itemFactor * timeSpeed;
}

void Factory::setItemFactor(int factor) {
    // Replaces the factor and does not multiply it: 2 followed by 20 leaves 20.
    itemFactor = factor;
}

void Factory::updateLabels() {
    rateLabel->setString(productionText());
}

void Factory::buyFactory() {
    // Tested before the count goes up, so the cover fades only with the first unit. The count
    // label is made transparent and fades in over the same 3 seconds, by then showing the name
    // instead of the question marks.
    if (numbers == 0) {
        if (kiln::Node* notYet = getChildByTag(kNotYetTag)) {
            notYet->runAction(
                kiln::Sequence::create({kiln::FadeOut::create(3), kiln::RemoveSelf::create()}));
        }
        countLabel->setOpacity(0);
        countLabel->runAction(kiln::FadeIn::create(3));
    }
    ++numbers;
    rateLabel->setString(productionText());
    countLabel->setString(countText());
    // The new unit's icon index is the count less one, as in initFactorySprites, so a reloaded
    // band looks the same. The 50th unit gets the last icon, at layer 1; from the 51st on only the
    // texts change.
    if (numbers <= maxSpriteNumbers) {
        kiln::Vec2 at = getPositionAtIndex(numbers - 1);
        addFactorySprite(at.x, at.y, kMaxIcons - (numbers - 1));
    }
}

void Factory::messagingToMaingameFromFactory() {
    game_event::send(game_event::fromFactoryBuyButtonPushed, factoryTypeNumber);
}

std::string Factory::productionText() const {
    return format::formatNumberDotOne(getRatePerSeconds()) + std::string(texts().perSecond);
}

std::string Factory::countText() const {
    // The name stays hidden until the first unit is bought.
    if (numbers == 0) {
        return "??? : 0";
    }
    return myName + " : " + format::formatNumber(numbers);
}

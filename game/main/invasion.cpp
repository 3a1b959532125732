/*
 * Steps the raids on the stock from frame to frame with three flags and a set of timers. While
 * armed, frame() adds up the wait and calls start(), which puts two tappable sprites on the stage
 * and hands over to the loss, blink and stay timers. A tap clears invading, which stops those
 * timers, but leaves battle set until repel() is called. Both ways out go through end(), which
 * arms the wait again. The stage and the hooks are used without a check, so both have to be set
 * before the first start().
 */
#include "game/main/invasion.h"

#include "core/format.h"
#include "core/save_data.h"
#include "engine/action/actions.h"
#include "engine/scene/button.h"
#include "engine/scene/scroll_view.h"
#include "game/main/production.h"
#include "game/ui/floating_label.h"
#include "game/ukon/omikuzi_ukon.h"
#include "game/ukon/ukon_record.h"

namespace {

constexpr float kUkonY = 2595;
constexpr int kUkonZ = 31;
constexpr int kDamageZ = 32;

}  // namespace

Invasion::Invasion() = default;

Invasion::Invasion(const Style& invasionStyle) : style(invasionStyle) {}

void Invasion::frame(float dt, bool storyOpen) {
    // At a stock of 10 or less the wait pauses and keeps what it has. A first wait of 45 seconds
    // that advance() has moved on by 28 has 17 left to run.
    if (style.timed && armed && Production::stock() > kStockFloor) {
        waitTimer += dt;
        if (waitTimer > interval) {
            if (storyOpen) {
                waitTimer = 0;
            } else {
                start();
            }
        }
    }
    if (!invading) {
        return;
    }
    countDownTimer += dt;
    timeUpTimer += dt;
    if (countDownTimer > kCountDownSeconds) {
        countDown();
        countDownTimer = 0;
    }
    blinkTimer += dt;
    if (blinkTimer > kBlinkSeconds) {
        blink();
        blinkTimer = 0;
    }
    if (style.timed && timeUpTimer > kStaySeconds) {
        end();
        timeUpTimer = 0;
    }
}

void Invasion::start() {
    ukon = OmikuziUkon::Omikuzi();
    tapArmed = true;
    addUkonSprite(ukon->getUkonSpriteAddress(), 20, kUkonTag, "ukon");
    addUkonSprite(ukon->getUkonSpriteAddress2(), 23, kUkonBlinkTag, "ukonBlink");
    // One of the pair starts hidden, since blink() reads the first sprite alone and sets both from
    // it.
    stage->getChildByTag(kUkonBlinkTag)->setVisible(false);
    // The new ukon sets the wait that follows its own visit.
    interval = ukon->getNextWaitingTime();
    hooks.toggleMark();
    save::countUp(save::visitUkon);
    save::flush();

    armed = false;
    invading = true;
    battle = true;
    countDownTimer = 0;
    timeUpTimer = 0;
}

void Invasion::addUkonSprite(const std::string& picture, float x, int tag,
                             const std::string& name) {
    auto sprite = kiln::Button::create(picture);
    sprite->setAnchorPoint({0, 0.5f});
    sprite->setPosition(x, kUkonY);
    sprite->setName(name);
    sprite->addTouchEventListener([this](kiln::Node*, kiln::Button::TouchEventType type) {
        if (type == kiln::Button::TouchEventType::Began && tapArmed) {
            // Both sprites share tapArmed, so a second tap on either fires no second beam.
            tapArmed = false;
            invading = false;
            hooks.fireBeam();
        }
    });
    stage->addChild(sprite, kUkonZ, tag);
}

void Invasion::blink() {
    kiln::Node* first = stage->getChildByTag(kUkonTag);
    kiln::Node* second = stage->getChildByTag(kUkonBlinkTag);
    if (!first || !second) {
        return;
    }
    const bool firstShown = first->isVisible();
    first->setVisible(!firstShown);
    second->setVisible(firstShown);
}

void Invasion::countDown() {
    const auto loss = Production::destroy(ukon->getRewriteParam(), kStockFloor);
    if (loss) {
        floatLabel(*stage, std::string("-").append(format::formatNumber(*loss)), {255, 0, 0, 255},
                   {250, style.damageLabelY}, kDamageZ, "ukonDamage");
    }
}

// The ukon leaves or is repelled: back to waiting for the next.
void Invasion::end() {
    // A leaving ukon can no longer be tapped: the beam would repel an ukon
    // that is gone.
    tapArmed = false;
    for (int tag : {kUkonTag, kUkonBlinkTag}) {
        if (kiln::Node* sprite = stage->getChildByTag(tag)) {
            // Gone for good: the tag is free for the next invader.
            sprite->setTag(-1);
            sprite->runAction(
                kiln::Sequence::create({kiln::FadeOut::create(1.0f), kiln::RemoveSelf::create()}));
        }
    }
    // The mark is toggled, not set, so each start() needs exactly one end().
    hooks.toggleMark();
    battle = false;
    invading = false;
    armed = true;
    waitTimer = 0;
    blinkTimer = 0;
}

bool Invasion::repel() {
    // end() keeps hold of ukon, so its kind can still be read afterwards.
    end();
    const int kind = ukon->getUkonIndex();
    bool firstNew = false;
    // Read before the write below, or no kind would ever count as new. A count going from 0 to 1
    // returns true, from 1 to 2 false.
    if (save::read(save::collectionOn(kind)) == "false") {
        firstNew = save::countUp(save::collectionNewCount) == 1;
        save::write(save::collectionNewFlagForUkon(kind), true);
        save::flush();
    }
    save::write(save::collectionOn(kind), "true");
    save::flush();
    save::countUp(save::beatOffUkon);
    save::flush();
    return firstNew;
}

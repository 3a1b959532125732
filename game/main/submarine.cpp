/*
 * Builds the tappable submarine and the invisible menu target before it, both calling the same
 * callback, and floats up the number for a tap. build() has to come first, because it fills the
 * weak pointers that setLive() and showTap() lock. Once the node behind its pointer is gone,
 * either method does nothing.
 */
#include "game/main/submarine.h"

#include <string>

#include "core/format.h"
#include "engine/action/actions.h"
#include "engine/scene/button.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/ui/floating_label.h"

void Submarine::build(kiln::Node& onto, bool beside3rdBelt, std::function<void()> tapped) {
    stage = onto.self();
    auto submarine = kiln::Button::create("res/submarine.png");
    submarine->setName("submarine");
    submarine->setAnchorPoint({1, 0.5f});
    submarine->setPosition(beside3rdBelt ? 720.0f : 700.0f, 2535);
    submarine->addClickEventListener([tapped](kiln::Node*) { tapped(); });
    submarine->setScale(beside3rdBelt ? 0.6f : 1.0f);
    // The four moves add up to zero, so the bobbing stays within 5 points of y 2535 and does not
    // drift; one round takes 4 seconds.
    submarine->runAction(kiln::RepeatForever::create(kiln::Sequence::create({
        kiln::MoveBy::create(1, {0, 5}),
        kiln::MoveBy::create(1, {0, -5}),
        kiln::MoveBy::create(1, {0, -5}),
        kiln::MoveBy::create(1, {0, 5}),
    })));
    onto.addChild(submarine, kZ);
    button = submarine;

    // A wider, invisible target in front of the submarine, so a tap near it counts.
    auto area = kiln::Sprite::create();
    area->setTextureRect({0, 0, 250, 150});
    area->setOpacity(0);
    // The button's handler above took its own copy of tapped, so the original can be moved from
    // here; it must not be used after this.
    auto areaItem = kiln::MenuItem::createWithSprites(
        area, nullptr, [tapped = std::move(tapped)](kiln::Node*) { tapped(); });
    areaItem->setName("tapArea");
    auto areaMenu = kiln::Menu::create({areaItem});
    areaMenu->setPosition(600, 2535);
    onto.addChild(areaMenu, kZ + 1);
}

void Submarine::setLive(bool live) {
    if (auto submarine = button.lock()) {
        submarine->setTouchEnabled(live);
    }
}

void Submarine::showTap(int power) {
    if (auto onto = stage.lock()) {
        floatLabel(*onto, std::string("+").append(format::formatNumber(power)),
                   {255, 255, 255, 255}, {500, 2675}, kZ);
    }
}

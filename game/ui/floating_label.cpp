/*
 * Shows a label that rises 100 points in 1 s but fades out in 0.5 s. Spawn lasts as long as its
 * longer action, so the last 50 points are climbed unseen before RemoveSelf runs.
 */
#include "game/ui/floating_label.h"

#include "engine/action/actions.h"
#include "engine/scene/label.h"
#include "game/ui/look.h"

void floatLabel(kiln::Node& parent, const std::string& text, kiln::Color4B color,
                kiln::Vec2 position, int zOrder, const std::string& name) {
    auto label = kiln::Label::createWithTTF(text, font::kBold, 36);
    label->setTextColor(color);
    label->setPosition(position);
    label->setName(name);
    label->runAction(kiln::Sequence::create({
        kiln::Spawn::create({kiln::FadeOut::create(0.5f), kiln::MoveBy::create(1, {0, 100})}),
        kiln::RemoveSelf::create(),
    }));
    parent.addChild(label, zOrder);
}

/*
 * Shows a dark card with two lines of text that waits, fades and removes itself. The card's name
 * is the only state: the next call finds an older card by it.
 */
#include "game/ui/unreadable_page.h"

#include "engine/action/actions.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "game/ui/look.h"
#include "texts/texts.h"

namespace {

constexpr float kWidth = 600;
constexpr float kHeight = 150;
constexpr float kFade = 0.5f;

}  // namespace

void showUnreadablePage(kiln::Node& parent) {
    // Removed first, so cards do not pile up under one parent.
    if (kiln::Node* old = parent.getChildByName(kUnreadablePageName)) {
        old->removeFromParent();
    }
    auto card = kiln::LayerColor::create({0, 0, 0, 200}, kWidth, kHeight);
    card->setName(kUnreadablePageName);
    // Centres the card on (360, 640): its corner lands at (60, 565).
    card->setPosition({(720 - kWidth) / 2, 640 - kHeight / 2});
    const struct {
        std::string_view text;
        float size;
        float y;
    } lines[] = {{texts().unreadablePage, 30, 100}, {texts().storyGoesOn, 24, 48}};
    for (const auto& line : lines) {
        auto label = kiln::Label::createWithTTF(std::string(line.text), font::kBold, line.size);
        label->setTextColor({255, 255, 255, 255});
        label->setPosition({kWidth / 2, line.y});
        card->addChild(label);
    }
    // Waits 2.5 seconds and fades for 0.5, which makes up the 3 seconds of kUnreadablePageSeconds.
    card->runAction(
        kiln::Sequence::create({kiln::DelayTime::create(kUnreadablePageSeconds - kFade),
                                kiln::FadeOut::create(kFade), kiln::RemoveSelf::create()}));
    parent.addChild(card, zorder::kNotice);
}

#include "host/desktop/away_notice.h"

#include "engine/action/actions.h"
#include "engine/director/director.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "host/desktop/ad_cards.h"

namespace host {

namespace {

constexpr char kFont[] = "fonts/mplus-1p-bold.ttf";
constexpr float kWidth = 640;
constexpr float kTop = 1180;  // below the HUD's top edge
constexpr float kLineHeight = 44;
constexpr float kPadding = 24;
constexpr float kFade = 0.5f;
// Over the native ad card, which covers its heading, and under the full-screen ads.
constexpr int kZ = ad_cards::kNativeZ + 1;

}  // namespace

void showAwayNotice(kiln::Node& overlay, const std::vector<std::string>& lines) {
    if (kiln::Node* old = overlay.getChildByName(kAwayNoticeName)) {
        old->removeFromParent();
    }
    const float height = kPadding * 2 + kLineHeight * static_cast<float>(lines.size());
    auto card = kiln::LayerColor::create({16, 24, 64, 220}, kWidth, height);
    card->setName(kAwayNoticeName);
    card->setPosition({(kiln::Director::kDesignSize.width - kWidth) / 2, kTop - height});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto label = kiln::Label::createWithTTF(lines[i], kFont, i == 0 ? 32 : 26);
        // A line of late-game figures is narrowed to the card rather than cut by its edge.
        const float room = kWidth - 2 * kPadding;
        if (const float wide = label->getContentSize().width; wide > room) {
            label->setScale(room / wide, 1);
        }
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition({kWidth / 2, height - kPadding - kLineHeight * (i + 0.5f)});
        label->setTextColor(i == 0 ? kiln::Color4B{255, 220, 120, 255}
                                   : kiln::Color4B{255, 255, 255, 255});
        card->addChild(label);
    }
    card->runAction(
        kiln::Sequence::create({kiln::DelayTime::create(kAwayNoticeSeconds - kFade),
                                kiln::FadeOut::create(kFade), kiln::RemoveSelf::create()}));
    overlay.addChild(card, kZ);
}

}  // namespace host

/*
 * Builds the parts of the talk log: a bubble frame sized for a number of lines, its text lines,
 * and the blinking arrow that turns the page.
 */
#include "game/talk/talk_bubble.h"

#include "engine/action/actions.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/nine_slice_sprite.h"
#include "game/talk/talk_script.h"
#include "game/ui/look.h"
#include "texts/texts.h"

namespace {

constexpr float kBubbleWidth = 706;
constexpr float kLineHeight = 42;
constexpr float kPadding = 150;
constexpr float kScale = 0.95f;

}  // namespace

std::shared_ptr<kiln::NineSliceSprite> makeTalkBubble(const std::string& bubbleLine, int lines) {
    const bool named = classifyTalkLine(bubbleLine) == TalkLine::NamedBubble;
    auto bubble =
        named ? kiln::NineSliceSprite::create("word2.png", {0, 0, 706, 219}, {20, 80, 600, 100})
              : kiln::NineSliceSprite::create("word1.png", {0, 0, 706, 257}, {20, 60, 600, 160});
    // Three lines give 42 * 3 + 150 = 276. Children are placed in this unscaled size, and kScale
    // then shrinks them with the frame.
    const kiln::Size size{kBubbleWidth, kLineHeight * static_cast<float>(lines) + kPadding};
    bubble->setContentSize(size);
    bubble->setScale(kScale);
    bubble->setAnchorPoint({0, 1});
    // Its text and arrow fade in and dim with it.
    bubble->setCascadeOpacityEnabled(true);
    if (named) {
        auto name = kiln::Label::createWithTTF(speakerName(bubbleLine, texts()), font::kStory, 36);
        name->setTextColor({255, 255, 255, 255});
        name->setPosition(size.width - 130, size.height - 34);
        name->setName("talkSpeaker");
        bubble->addChild(name);
    }
    return bubble;
}

void addTalkBubbleLine(kiln::NineSliceSprite& bubble, int j, const std::string& text) {
    auto label = kiln::Label::createWithTTF(text, font::kStory, 31);
    label->setTextColor({0, 0, 0, 255});
    label->setAnchorPoint({0, 1});
    label->setPosition(30, bubble.getContentSize().height - 28 - 45 * static_cast<float>(j));
    label->setName("talkLine" + std::to_string(j));
    bubble.addChild(label);
}

std::shared_ptr<kiln::Menu> makeTalkArrow(std::function<void()> pressed) {
    auto item = kiln::MenuItem::createWithImages(
        "arrow.png", "arrow.png", [pressed = std::move(pressed)](kiln::Node*) { pressed(); });
    item->setScale(1.5f);
    item->setAnchorPoint({1, 0});
    item->setName("talkArrow");
    auto menu = kiln::Menu::create({item});
    // One blink takes a second and repeats for as long as the menu runs; the caller sets the
    // arrow's position and tag.
    menu->runAction(kiln::RepeatForever::create(
        kiln::Sequence::create({kiln::FadeIn::create(0.5f), kiln::FadeOut::create(0.5f)})));
    return menu;
}

/*
 * Plays a talk script line by line as pages of speech bubbles. init checks the script, lays out
 * the first page and starts listening to taps; a tap or arrow press then runs TextCreate, which
 * walks textCount forward until a page ends. The log grows at its top: startBubble adds the room,
 * and finishPage settles the previous bubble below the new one and dims it. Reaching the end sets
 * end_flag, counts the talk unless it is a replay, and slides the screen out. The indexing of
 * lines relies on talkScriptProblem having passed the script.
 */
#include "game/talk/story_talk.h"

#include <cmath>

#include "core/game_events.h"
#include "core/save_data.h"
#include "engine/action/actions.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/scene/button.h"
#include "engine/scene/menu.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/main/main_game.h"
#include "game/story/story_progress.h"
#include "game/story/story_text.h"
#include "game/talk/talk_bubble.h"
#include "game/talk/talk_script.h"
#include "game/ui/look.h"
#include "game/ui/sound_effect.h"
#include "game/ui/unreadable_page.h"
#include "platform/ad_manager.h"

namespace {

constexpr int kTapPriority = -129;
constexpr float kLogTop = 650;
// Equal to the starting innerHeight, so the first page has nothing to scroll.
constexpr float kLogHeight = 630;
constexpr float kSlideSeconds = 0.3f;
// The talks from here on have their own music.
constexpr int kLastTalkOfFirstMusic = 31;
constexpr int kEndingCountRound1 = 67;
constexpr int kEndingCountRound2 = 68;

kiln::Size visibleSize() {
    return kiln::Engine::get().director().getVisibleSize();
}

}  // namespace

std::shared_ptr<StoryTalk> StoryTalk::create(int talkNo, bool historyKind) {
    return kiln::makeNode<StoryTalk>(talkNo, historyKind);
}

StoryTalk::StoryTalk() {
    place = {zorder::kStoryScreen, MainGame::kTalkTag};
    policy.pausesStage = true;
    policy.closeSound = sound::kPopout;
    policy.adsBackOnClose = false;
}

StoryTalk::~StoryTalk() {
    stopListeningToTaps();
}

bool StoryTalk::init(int number, bool historyKind) {
    if (!Screen::init()) {
        return false;
    }
    talkNo = number;
    history_kind = historyKind;
    // Read once and kept: it decides the close mark, the back key and the event countTalk sends,
    // even if the saved conditions change during the talk.
    tutorial = isTutorialRunning();
    policy.music = talkNo > kLastTalkOfFirstMusic ? ScreenMusic::Talk2 : ScreenMusic::Talk;
    // Without a close mark the back key cannot close it either.
    policy.closable = !tutorial;
    setName("storyTalk");

    file = "Talk/talk_" + std::to_string(talkNo) + ".txt";
    auto read = readStoryLines(file);
    const auto problem = read ? talkScriptProblem(*read) : "cannot be read";
    // A broken script still returns true, so the screen lives long enough for closeBroken to count
    // the talk. No widgets or tap listener exist on that path.
    if (problem) {
        reportBrokenStoryFile(file, *problem);
        closeBroken();
        return true;
    }
    lines = std::move(*read);
    buildScreen();
    layOutFirstPage();
    listenToTaps();
    return true;
}

void StoryTalk::cleanup() {
    stopListeningToTaps();
    Screen::cleanup();
}

void StoryTalk::buildScreen() {
    const kiln::Size visible = visibleSize();
    auto background = kiln::Sprite::create("collection/collectionBackground.png");
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background);

    auto frameTop = kiln::Sprite::create("display2.png");
    frameTop->setAnchorPoint({0, 1});
    frameTop->setPosition(0, visible.height);
    background->addChild(frameTop, 2);

    wordbg = kiln::Sprite::create("wordbg.png");
    wordbg->setAnchorPoint({0, 1});
    wordbg->setPosition(0, visible.height - frameTop->getContentSize().height);
    wordbg->setName("talkPanel");
    background->addChild(wordbg, 1);

    scrollView = kiln::ScrollView::create();
    scrollView->setAnchorPoint({0, 1});
    scrollView->setPosition(0, kLogTop);
    scrollView->setContentSize({visible.width, kLogHeight});
    scrollView->setInnerContainerSize({visible.width, static_cast<float>(innerHeight)});
    scrollView->setName("talkLog");
    wordbg->addChild(scrollView, 800);
    // Holds the bubbles and must keep the size of the scroll view's inner container; startBubble
    // resizes both.
    scrollContent =
        kiln::LayerColor::create({128, 0, 0, 0}, visible.width, static_cast<float>(innerHeight));
    scrollContent->setAnchorPoint({0, 0});
    scrollContent->setPosition(0, 0);
    scrollView->addChild(scrollContent);

    character = kiln::Sprite::create("Talk/osret_face01.png");
    character->setAnchorPoint({0, 1});
    character->setPosition(0, visible.height + 4);
    character->setName("talkPortrait");
    background->addChild(character, 3);

    auto frameFront = kiln::Sprite::create("display1.png");
    frameFront->setAnchorPoint({0, 1});
    frameFront->setPosition(0, visible.height);
    background->addChild(frameFront, 4);

    // The tutorial leads the player through its talks to their end.
    if (!tutorial) {
        closebutton = kiln::Sprite::create("button_ex.png");
        closebutton->setRotation(45);
        closebutton->setAnchorPoint({0.5f, 0.5f});
        closebutton->setPosition(670, 1230);
        closebutton->setName("talkCloseButton");
        background->addChild(closebutton, 999);
    }
}

void StoryTalk::layOutFirstPage() {
    if (classifyTalkLine(lines[0]) == TalkLine::NoPortrait) {
        CharacterImageDisabled(*character);
    } else {
        replaceCharacterImage(*character, GetCharaNo(lines[0]));
    }
    talkMessage = makeTalkBubble(lines[1], bubbleLineCount(lines, 1));
    talkMessage->setPosition(kBubbleX, static_cast<float>(innerHeight) - kBubbleTopMargin);
    scrollContent->addChild(talkMessage);

    textCount = 2;
    for (int j = 1; j <= kTalkBubbleLines && !lines[textCount].empty(); ++j) {
        addTalkBubbleLine(*talkMessage, j, lines[textCount]);
        ++textCount;
    }
    // A first page of a full bubble ends here too, so the first tap starts the next one.
    bubbleList.push_back(talkMessage);
    ++textCount;
    addArrow(*talkMessage);
}

void StoryTalk::addArrow(kiln::NineSliceSprite& bubble) {
    auto arrow = makeTalkArrow([this] { onArrow(); });
    arrow->setPosition(visibleSize().width - 34, 20);
    bubble.addChild(arrow, 999, kArrowTag);
}

void StoryTalk::onArrow() {
    if (end_flag) {
        return;
    }
    TextCreate();
}

void StoryTalk::TextCreate() {
    scrollView->jumpToTop();
    SoundEffect();
    // One call takes at most nine script lines. The break of a case leaves only the switch, so
    // textCount still moves on below; a page end moves it in finishPage, and the end of the talk
    // leaves it where it is.
    for (i = 1; i < 10; ++i) {
        const std::string& line = lines[textCount];
        switch (classifyTalkLine(line)) {
            case TalkLine::PageEnd:
                finishPage();
                return;
            case TalkLine::OwnBubble:
            case TalkLine::NamedBubble:
                startBubble(line);
                break;
            case TalkLine::NoPortrait:
                CharacterImageDisabled(*character);
                break;
            case TalkLine::Portrait:
                replaceCharacterImage(*character, GetCharaNo(line));
                break;
            case TalkLine::EndingPicture:
                // In a first reading textCount moves twice: the extra step here passes the
                // picture, the shared one below passes its caption.
                if (!history_kind) {
                    // The picture and its caption are for replays only.
                    ++textCount;
                    break;
                }
                EdImageDisp(endingPicture(line));
                break;
            case TalkLine::End:
                endTalk();
                return;
            case TalkLine::Text:
                // The text goes into talkMessage2, so a page must open its bubble before its first
                // text line.
                ++linenumber;
                addTalkBubbleLine(*talkMessage2, linenumber, line);
                break;
        }
        ++textCount;
    }
}

// Makes room at the top of the log and puts the new bubble there. For 3 lines the height grows by
// 42 * 3 + 155 = 281, from 630 to 911. The content is anchored at its bottom left, so older
// bubbles keep their places. textCount must still point at the bubble line, as bubbleLineCount is
// given that index.
void StoryTalk::startBubble(const std::string& bubbleLine) {
    const int k = bubbleLineCount(lines, static_cast<std::size_t>(textCount));
    innerHeight += 42 * k + 155;
    const kiln::Size inner{visibleSize().width, static_cast<float>(innerHeight)};
    scrollView->setAnchorPoint({0, 1});
    scrollView->setPosition(0, kLogTop);
    scrollView->setInnerContainerSize(inner);
    scrollContent->setContentSize(inner);

    talkMessage2 = makeTalkBubble(bubbleLine, k);
    talkMessage2->setPosition(kBubbleX, inner.height - kBubbleTopMargin);
    talkMessage2->setOpacity(0);
    scrollContent->addChild(talkMessage2, 0, 50);
    std::shared_ptr<kiln::Action> appear;
    // An own bubble fades in with one hop of 50 that ends where it began; a named one just fades,
    // more slowly.
    if (classifyTalkLine(bubbleLine) == TalkLine::OwnBubble) {
        appear = kiln::Spawn::create(
            {kiln::FadeIn::create(0.3f), kiln::JumpBy::create(0.3f, {0, 0}, 50, 1)});
    } else {
        appear = kiln::FadeIn::create(0.5f);
    }
    appear->setTag(kBubbleActionTag);
    talkMessage2->runAction(appear);
    linenumber = 0;
}

// The new bubble joins bubbleList only near the end, so back() is still the one of the page
// before. linenumber holds the new page's text lines: with 3 and a height of 911, the old bubble
// goes to 911 - (126 + 175) = 610, 20 below the old height of 630.
void StoryTalk::finishPage() {
    kiln::NineSliceSprite& previous = *bubbleList.back();
    if (kiln::Node* arrow = previous.getChildByTag(kArrowTag)) {
        // Hidden, not removed: this may be running inside the click of that very arrow.
        arrow->setVisible(false);
    }
    // A quick tap can come while the bubble is still fading in; left running, the action would
    // overwrite the position and opacity set next.
    previous.stopActionByTag(kBubbleActionTag);
    previous.setPosition(kBubbleX, scrollContent->getContentSize().height -
                                       static_cast<float>(42 * linenumber + 175));
    previous.setOpacity(75);
    addArrow(*talkMessage2);
    bubbleList.push_back(talkMessage2);
    ++textCount;
}

void StoryTalk::endTalk() {
    // Set first, so that taps and the arrow do nothing during the slide. The talk is counted
    // before the slide starts, and dismiss waits until it is over.
    end_flag = true;
    countTalk();
    runAction(kiln::Sequence::create({kiln::MoveBy::create(kSlideSeconds, {-720, 0}),
                                      kiln::CallFunc::create([this] { dismiss(); })}));
}

// completed limits each screen to one count. The ending needs the exact count, 67 in round 1 or 68
// in round 2, and a tutorial talk sends its own event instead.
void StoryTalk::countTalk() {
    if (history_kind || completed) {
        return;
    }
    completed = true;
    const int count = completeStoryStep();
    const int round = save::read(save::gameRound);
    if (tutorial) {
        game_event::send(game_event::storyTalkCloseButtonPushed);
    } else if ((round == 1 && count == kEndingCountRound1) ||
               (round == 2 && count == kEndingCountRound2)) {
        game_event::send(game_event::endingOpen);
    }
    // At the end, not at the removal after the slide-out: the ending, once
    // it begins, hides it for good.
    AdManager::GetInstance().ShowOverlayAd();
}

// Leaving early does not count the talk, so the story counter stays where it was.
void StoryTalk::closeEarly() {
    if (!history_kind) {
        AdManager::GetInstance().ShowOverlayAd();
    }
    close();
}

void StoryTalk::back() {
    if (policy.closable) {
        closeEarly();
    }
}

// A talk that cannot be shown still counts, so it never blocks the story.
void StoryTalk::closeBroken() {
    end_flag = true;
    // Put off to a later tick because the screen has no parent yet while init runs. The page goes
    // on that parent so that it stays when this screen is dismissed. countTalk still skips a
    // replay.
    scheduleOnce(
        [this](float) {
            if (kiln::Node* under = getParent()) {
                showUnreadablePage(*under);
            }
            countTalk();
            dismiss();
        },
        0, "closeBroken");
}

void StoryTalk::SoundEffect() {
    playSoundEffect(sound::kMenuButton);
}

std::string StoryTalk::GetCharaNo(const std::string& line) const {
    return portraitPicture(line);
}

// The shown rectangle is kept across the texture change, so each portrait picture must suit the
// rectangle of the first one. Making it visible undoes an earlier CharacterImageDisabled.
void StoryTalk::replaceCharacterImage(kiln::Sprite& portrait, const std::string& path) {
    const kiln::Rect shown = portrait.getTextureRect();
    portrait.setTexture(path);
    portrait.setTextureRect(shown);
    portrait.setVisible(true);
}

void StoryTalk::CharacterImageDisabled(kiln::Sprite& portrait) {
    portrait.setVisible(false);
}

void StoryTalk::EdImageDisp(const std::string& path) {
    stopListeningToTaps();
    const kiln::Size visible = visibleSize();
    auto cover = kiln::LayerColor::create({0, 0, 0, 255}, visible.width, visible.height);
    cover->setName("talkEndingPicture");
    // Nothing under the picture takes a touch, the arrow included.
    kiln::Engine::get().events().swallowEveryTouch(cover.get());
    addChild(cover, 1, kEndingPictureTag);
    auto picture = kiln::Sprite::create(path);
    picture->setPosition(visible.width / 2, visible.height / 2 + 250);
    cover->addChild(picture);
    auto close = kiln::Button::create("config/closeButton.png");
    close->setAnchorPoint({0.5f, 0.5f});
    close->setPosition(visible.width / 2, visible.height / 2 - 400);
    close->setName("talkEndingPictureClose");
    close->addClickEventListener([this](kiln::Node*) {
        playSoundEffect(sound::kPopout);
        removeChildByTag(kEndingPictureTag);
        TextCreate();
    });
    cover->addChild(close);
}

void StoryTalk::listenToTaps() {
    auto listener = std::make_shared<kiln::TouchListener>();
    // Weak, so the listener neither keeps the screen alive nor touches it once it is gone.
    std::weak_ptr<StoryTalk> weak = std::static_pointer_cast<StoryTalk>(self());
    listener->onBegan = [weak](const kiln::Touch& touch) {
        if (auto talk = weak.lock()) {
            talk->touchBeganPosition = touch.getLocation();
        }
        return true;
    };
    listener->onEnded = [weak](const kiln::Touch& touch) {
        if (auto talk = weak.lock()) {
            talk->onTapEnded(touch);
        }
    };
    tapListener =
        kiln::Engine::get().events().addTouchListenerWithFixedPriority(listener, kTapPriority);
}

void StoryTalk::stopListeningToTaps() {
    // An id of 0 means no listener, so the destructor's call after cleanup does nothing. The
    // engine is asked for only while it exists.
    if (tapListener != 0 && kiln::Engine::exists()) {
        kiln::Engine::get().events().removeListener(tapListener);
    }
    tapListener = 0;
}

// Only the start and end points are compared: a shift of 19 on both axes still turns the page, 20
// on either does not. The close mark has no such limit.
void StoryTalk::onTapEnded(const kiln::Touch& touch) {
    const kiln::Vec2 at = touch.getLocation();
    const bool still = std::abs(at.x - touchBeganPosition.x) < kTapSlop &&
                       std::abs(at.y - touchBeganPosition.y) < kTapSlop;
    const auto inside = [at](const kiln::Node& node) {
        // The bounding box is in the parent's coordinates, so the touch is converted to those
        // first.
        return node.getBoundingBox().containsPoint(node.getParent()->convertToNodeSpace(at));
    };
    if (inside(*wordbg) && still && !end_flag) {
        TextCreate();
    }
    // end_flag is tested again because TextCreate above may just have ended the talk. closebutton
    // is null in the tutorial.
    if (closebutton && !end_flag && inside(*closebutton)) {
        closeEarly();
    }
}

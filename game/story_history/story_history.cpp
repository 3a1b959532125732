/*
 * Lays out the story steps as a four-column scrolling list and opens the chosen one as a replay.
 * init reads the saved counter once and compares each step number with it; addCell then makes
 * either a locked picture or a button with a caption. Steps count from 1, while storyOrder is
 * indexed from 0. The backdrop lies at order 2, the cells at 3 and the captions at 4.
 */
#include "game/story_history/story_history.h"

#include "core/save_data.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/main/main_game.h"
#include "game/main/story_schedule.h"
#include "game/note/story_note.h"
#include "game/talk/story_talk.h"
#include "game/ui/look.h"
#include "game/ui/sound_effect.h"
#include "texts/texts.h"

namespace {

constexpr float kInnerHeight = 4000;
constexpr float kListTop = 3998;
constexpr int kTiles = 20;
constexpr float kTileHeight = 252;
constexpr float kFirstRowY = 3720;
constexpr float kRowHeight = 200;
constexpr float kColumnWidth = 180;
constexpr float kLabelDrop = 55;

void addPicture(kiln::Node& list, const char* file, float y) {
    auto picture = kiln::Sprite::create(file);
    picture->setAnchorPoint({0, 1});
    picture->setPosition(0, y);
    list.addChild(picture, 2);
}

}  // namespace

std::shared_ptr<StoryHistory> StoryHistory::create() {
    return kiln::makeNode<StoryHistory>();
}

// Closed by the Story button, which sounds.
StoryHistory::StoryHistory() {
    place = {zorder::kMenuScreen, MainGame::kHistoryTag};
    policy.closeSound = sound::kMenuButton;
}

// k - 1 is split into column and row, so k must be at least 1. Step 6 gives column 1 and row 1: x
// = 180 + 90 = 270 and y = 3720 - 200 = 3520.
kiln::Vec2 StoryHistory::cellCentre(int k) {
    const int column = (k - 1) % kColumns;
    const int row = (k - 1) / kColumns;
    return {kColumnWidth * static_cast<float>(column) + 90,
            kFirstRowY - kRowHeight * static_cast<float>(row)};
}

bool StoryHistory::init() {
    if (!Screen::init()) {
        return false;
    }
    setName("storyHistory");
    const int counter = save::read(save::scenarioCompleteFlag);

    scrollView = kiln::ScrollView::create();
    scrollView->setContentSize({720, 1280});
    scrollView->setInnerContainerSize({720, kInnerHeight});
    scrollView->setAnchorPoint({0, 0});
    scrollView->setPosition(0, 1);
    scrollView->setName("historyList");
    addChild(scrollView);

    auto head = kiln::Sprite::create("StoryHistory/HistoryBackground1.png");
    head->setAnchorPoint({0, 1});
    head->setPosition(0, kListTop);
    scrollView->addChild(head, 2);
    const float tilesTop = kListTop - head->getContentSize().height;
    // The tiles start where the head picture ends, so its loaded height decides their place.
    // Twenty at 252 apart span 5040, more than the 4000 of the list, so they reach the bottom
    // whatever that height is.
    for (int t = 0; t < kTiles; ++t) {
        addPicture(*scrollView, "StoryHistory/HistoryBackground2.png",
                   tilesTop - kTileHeight * static_cast<float>(t));
    }
    addPicture(*scrollView, "StoryHistory/StoryHistoryLabel.png", 3895);

    for (int k = 1; k <= kStorySteps; ++k) {
        // The counter holds how many steps are read: at 5, steps 1 to 5 open and the rest are
        // locked.
        addCell(k, counter >= k);
    }
    scrollView->jumpToTop();
    return true;
}

void StoryHistory::addCell(int k, bool open) {
    const kiln::Vec2 centre = cellCentre(k);
    const std::string suffix = std::to_string(k);
    if (!open) {
        auto locked = kiln::Sprite::create("StoryHistory/noOpen.png");
        locked->setAnchorPoint({0.5f, 0.5f});
        locked->setPosition(centre);
        locked->setName("historyLocked" + suffix);
        scrollView->addChild(locked, 3);
        return;
    }
    // The entry gives the kind of step and its number among the talks or notes; the caption shows
    // that number and the replay opens it, not k.
    const StoryStep& step = storyOrder()[static_cast<std::size_t>(k - 1)];
    auto cell = kiln::Button::create(step.talk ? "StoryHistory/HistoryTalk.png"
                                               : "StoryHistory/HistoryNote.png");
    cell->setAnchorPoint({0.5f, 0.5f});
    cell->setPosition(centre);
    cell->setTouchEnabled(true);
    cell->setName("historyStep" + suffix);
    const bool talk = step.talk;
    const int number = step.number;
    // Kind and number are captured as copies. The true marks a replay, so reading the step again
    // leaves the story counter alone.
    cell->addClickEventListener([this, talk, number](kiln::Node*) {
        SoundEffect();
        if (talk) {
            openOver(StoryTalk::create(number, true));
        } else {
            openOver(StoryNote::create(number, true));
        }
    });
    scrollView->addChild(cell, 3);

    auto label = kiln::Label::createWithTTF(
        fill(talk ? texts().talkCell : texts().noteCell, {std::to_string(number)}), font::kStory,
        24);
    label->setTextColor({255, 255, 255, 255});
    label->setPosition(centre.x, centre.y - kLabelDrop);
    label->setName("historyLabel" + suffix);
    scrollView->addChild(label, 4);
}

void StoryHistory::SoundEffect() {
    playSoundEffect(sound::kPopup);
}

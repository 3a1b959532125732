/*
 * Shows a diary note as a strip of page sheets that taps and swipes move sideways, and closes
 * itself after the last page. init() reads and lays out the file, then builds the pages and the
 * touch listener; a file that gives no pages goes to closeBroken() instead. Touches pass through
 * onTouchEnded() to turnForward() and, past the end, to finish(). Outside the history both ways of
 * closing advance the story, and end_flag marks that closing has begun.
 */
#include "game/note/story_note.h"

#include "engine/action/actions.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "game/main/main_game.h"
#include "game/note/note_text.h"
#include "game/story/story_progress.h"
#include "game/story/story_text.h"
#include "game/ui/look.h"
#include "game/ui/sound_effect.h"
#include "game/ui/unreadable_page.h"
#include "platform/ad_manager.h"

namespace {

constexpr float kTitleHeight = 108;
constexpr float kTurnSeconds = 0.2f;
constexpr float kSlideSeconds = 0.3f;

std::shared_ptr<kiln::Label> blackLabel(const std::string& text, float size, kiln::Vec2 anchor,
                                        kiln::Vec2 position) {
    auto label = kiln::Label::createWithTTF(text, font::kStory, size);
    label->setTextColor({0, 0, 0, 255});
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

}  // namespace

std::shared_ptr<StoryNote> StoryNote::create(int noteNo, bool historyKind) {
    return kiln::makeNode<StoryNote>(noteNo, historyKind);
}

StoryNote::StoryNote() {
    place = {zorder::kStoryScreen, MainGame::kNoteTag};
    policy.music = ScreenMusic::Note;
    policy.pausesStage = true;
    policy.closable = false;
    policy.adsBackOnClose = false;
}

bool StoryNote::init(int noteNo, bool historyKind) {
    if (!Screen::init()) {
        return false;
    }
    history_kind = historyKind;
    setName("storyNote");

    const kiln::Size visible = kiln::Engine::get().director().getVisibleSize();
    background = kiln::LayerColor::create({128, 128, 128, 255}, visible.width, visible.height);
    background->setName("StoryNoteBackground");
    addChild(background, 101);

    const std::string file = "Note/note_" + std::to_string(noteNo) + ".txt";
    const auto lines = readStoryLines(file);
    const auto note = lines ? layOutNote(*lines) : std::nullopt;
    // Empty for an unreadable file as well as for one without a body; lines tells the two apart
    // for the report. init() still returns true, because closeBroken() only schedules the closing
    // and the note has to live until it runs.
    if (!note) {
        reportBrokenStoryFile(file, lines ? "has no body lines" : "cannot be read");
        closeBroken();
        return true;
    }

    auto title = kiln::Sprite::create("note_title.png");
    title->setAnchorPoint({0, 1});
    title->setPosition(0, visible.height);
    background->addChild(title);

    date = note->date;
    noteScreen = kiln::Sprite::create();
    noteScreen->setName("noteScreen");
    buildPages(note->pages);
    background->addChild(noteScreen);

    auto arrow = kiln::Sprite::create("arrow.png");
    arrow->setRotation(270);
    arrow->setScale(1.5f);
    arrow->setAnchorPoint({1, 0});
    arrow->setPosition(visible.width - 30, 215);
    arrow->runAction(kiln::RepeatForever::create(
        kiln::Sequence::create({kiln::FadeOut::create(0.5f), kiln::FadeIn::create(0.5f)})));
    background->addChild(arrow);

    auto touches = std::make_shared<kiln::TouchListener>();
    touches->swallowTouches = true;
    touches->onBegan = [this](const kiln::Touch& touch) {
        touchBeganX = touch.getLocation().x;
        return true;
    };
    touches->onEnded = [this](const kiln::Touch& touch) { onTouchEnded(touch.getLocation().x); };
    kiln::Engine::get().events().addTouchListener(touches, background.get());
    return true;
}

void StoryNote::buildPages(const std::vector<std::vector<std::string>>& body) {
    const kiln::Size visible = kiln::Engine::get().director().getVisibleSize();
    for (const auto& bodyLines : body) {
        auto sheet = kiln::Sprite::create("note.png");
        sheet->setAnchorPoint({0, 1});
        // pages.size() is read before the sheet is pushed, so it is this page's index: 0 at the
        // left edge, 1 one visible width further. A turn moves the strip by 720, which matches a
        // visible width of 720.
        sheet->setPosition(static_cast<float>(pages.size()) * visible.width,
                           visible.height - kTitleHeight);
        sheet->setName("notePage" + std::to_string(pages.size()));
        noteScreen->addChild(sheet);
        pages.push_back(sheet);

        auto dateLabel = blackLabel(date, 36, {1, 0}, {690, 970});
        sheet->addChild(dateLabel);
        date_label.push_back(dateLabel);

        const double height = sheet->getContentSize().height;
        line_count = 0;
        for (const std::string& text : bodyLines) {
            ++line_count;
            // The first line stands 146.5 below the sheet's top (85 + 61.5), the 14th and last of
            // a full page 946.
            const double y = height - 85 - 61.5 * line_count;
            sheet->addChild(blackLabel(text, 31, {0, 0}, {78, static_cast<float>(y)}));
        }
    }
    // The index of the last page, not how many there are: three pages give 2.
    page_count = static_cast<int>(pages.size()) - 1;
}

void StoryNote::onTouchEnded(float endedX) {
    const float d = touchBeganX - endedX;
    SoundEffect();
    // d is positive for a finger moving left. A tap, within kTapSlop either way, turns forward
    // like a left swipe; only a longer move to the right goes back, and on the first page that
    // just plays the sound.
    if (d >= -kTapSlop) {
        turnForward(d > kTapSlop);
    } else if (page >= 1) {
        --page;
        noteScreen->runAction(kiln::MoveBy::create(kTurnSeconds, {720, 0}));
    }
}

void StoryNote::turnForward(bool swiped) {
    // With end_flag set, a touch during the slide-out just moves the strip on, so finish() cannot
    // run again and count the step twice.
    if (page != page_count || end_flag) {
        noteScreen->runAction(kiln::MoveBy::create(kTurnSeconds, {-720, 0}));
        ++page;
    } else {
        finish(swiped);
    }
}

// The ad is asked for here, not at the removal after the slide-out: the
// ending, once it begins, hides it for good.
void StoryNote::finish(bool swiped) {
    end_flag = true;
    if (!history_kind) {
        AdManager& ads = AdManager::GetInstance();
        if (swiped) {
            ads.ShowOverlayAd();
        } else {
            ads.ShowIcon(0, 480);
        }
        completeStoryStep();
    }
    // dismiss() comes last in the sequence, so the note has slid out before the screen goes.
    background->runAction(kiln::Sequence::create({kiln::MoveBy::create(kSlideSeconds, {-720, 0}),
                                                  kiln::CallFunc::create([this] { dismiss(); })}));
}

// A note that cannot be shown still counts, so it never blocks the story.
void StoryNote::closeBroken() {
    end_flag = true;
    // init() calls this before the note has been given a parent, so the work waits for the
    // scheduler; getParent() would find nothing yet.
    scheduleOnce(
        [this](float) {
            if (kiln::Node* under = getParent()) {
                // Put on the parent, because this note itself is dismissed just below.
                showUnreadablePage(*under);
            }
            if (!history_kind) {
                completeStoryStep();
            }
            dismiss();
        },
        0, "closeBroken");
}

void StoryNote::SoundEffect() {
    playSoundEffect(sound::kMenuButton);
}

#include "game/main/tutorial.h"

#include <cmath>
#include <string>

#include "core/game_events.h"
#include "core/save_data.h"
#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/touch.h"
#include "engine/scene/button.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/ending/ending_scene.h"
#include "game/screens/screen_stack.h"
#include "game/talk/story_talk.h"

namespace {

// This counter restarts at 0, so a tick comes every 5 frames, the same pace as in the main game.
constexpr int kTickFrames = 5;
constexpr int kPopupArrowZOrder = 100;

// A blinking arrow picture: 0.5 s out, 0.5 s in, forever.
std::shared_ptr<kiln::Sprite> blinking(const char* picture) {
    auto sprite = kiln::Sprite::create(picture);
    sprite->setAnchorPoint({0, 0});
    sprite->runAction(kiln::RepeatForever::create(
        kiln::Sequence::create({kiln::FadeOut::create(0.5f), kiln::FadeIn::create(0.5f)})));
    return sprite;
}

constexpr float kLabelGap = 6;

// The arrow pointing down and its "tap" label; the label is laid out once the
// arrow is turned.
std::shared_ptr<kiln::Sprite> makeArrow(const std::string& name) {
    auto arrow = kiln::Sprite::create();
    arrow->setName(name);
    arrow->setAnchorPoint({0, 0});
    auto pointer = blinking("Tutorial/Tutorial_arrow.png");
    pointer->setName("tutorialArrowArrow");
    arrow->addChild(pointer);
    auto label = blinking("Tutorial/Tutorial_arrow_label.png");
    label->setName("tutorialArrowLabel");
    arrow->addChild(label);
    return arrow;
}

// The label a few points off the arrow as it is turned: centred over it, or
// at its left, level with its middle.
void layLabel(kiln::Node& arrow, Tutorial::LabelSide side) {
    const kiln::Rect box = arrow.getChildByName("tutorialArrowArrow")->getBoundingBox();
    kiln::Node* label = arrow.getChildByName("tutorialArrowLabel");
    const kiln::Size size = label->getContentSize();
    if (side == Tutorial::LabelSide::Above) {
        label->setPosition(box.midX() - size.width / 2, box.maxY() + kLabelGap);
    } else {
        label->setPosition(box.minX() - kLabelGap - size.width, box.midY() - size.height / 2);
    }
}

}  // namespace

std::shared_ptr<kiln::Scene> Tutorial::createScene() {
    return kiln::Scene::createWith(create(), 1, MainGame::kTag);
}

std::shared_ptr<Tutorial> Tutorial::create() {
    return kiln::makeNode<Tutorial>();
}

Tutorial::~Tutorial() {
    stopListening();
}

bool Tutorial::init() {
    if (!kiln::Layer::init()) {
        return false;
    }
    game_ = MainGame::create(makeGuide());
    if (!game_) {
        return false;
    }
    addChild(game_, 0, MainGame::kTag);
    listeners.push_back(game_event::listen(game_event::storyTalkCloseButtonPushed,
                                           [this](const kiln::EventCustom&) { onTalkClosed(); }));
    listeners.push_back(
        game_event::listen(game_event::talkBgmFlagChange, [this](const kiln::EventCustom& e) {
            game_->setTalkMusic(game_event::intPayload(e) > 0, 1);  // always "talkBGM.ogg"
        }));
    step = save::read(save::tutorialConditions);
    // The game runs no frame of its own: this one drives it.
    scheduleUpdate();
    return true;
}

// Only step 3 brings an ukon, and it stays until it is repelled; the line
// fills sooner and shows every chinsuko.
MainGame::Guide Tutorial::makeGuide() {
    MainGame::Guide guide;
    guide.invasion = {2675, false};
    guide.belts.prefill = 50;
    guide.belts.prefillRates = {100, 1000, 5000, 10000};
    guide.belts.spritePerChinsuko = true;
    guide.belts.belt1FadeIn = 10;
    guide.popupSound = sound::kPopup;
    guide.staged = [this](MainGame& game) { coverControls(game); };
    guide.allowTap = [this] { return allowsTap(); };
    guide.tapped = [this] { onTapped(); };
    guide.bought = [this] { onBought(); };
    guide.popupOpened = [this](kiln::Node& popup) { onPopupOpened(popup); };
    // The beam draws no camera here.
    guide.beamFired = [this] { game_->removeChildByName("camera"); };
    guide.repelled = [this] { TutorialConditionsFlagUp(); };
    return guide;
}

// Only the submarine and the settings react; the bottom menu and the camera
// stay dead for the whole tutorial.
void Tutorial::coverControls(MainGame& game) {
    game.setLive(MainGame::Control::Camera, false);
    game.setLive(MainGame::Control::BottomMenu, false);
    kiln::Node& bottom = game.parts().hud.bottom();
    auto offerWall = kiln::Button::create("icon_bg_ad.png");
    offerWall->setName("offerWallButton");
    offerWall->setAnchorPoint({0, 0});
    offerWall->setPosition(0, 1080);
    offerWall->setTouchEnabled(false);
    bottom.addChild(offerWall);
    // It lies exactly over the recommend button, which the overlay ad's turn
    // brings to life: dead as it is, it takes the touches that land on it,
    // so nothing under it reacts either.
    auto deaf = std::make_shared<kiln::TouchListener>();
    deaf->swallowTouches = true;
    kiln::Node* wall = offerWall.get();
    deaf->onBegan = [wall](const kiln::Touch& touch) {
        return wall->isVisibleInTree() &&
               wall->getBoundingBox().containsPoint(
                   wall->getParent()->convertToNodeSpace(touch.getLocation()));
    };
    kiln::Engine::get().events().addTouchListener(deaf, wall);
}

void Tutorial::onTalkClosed() {
    game_->parts().hud.hideTalkIcon();
    save::countUp(save::tutorialConditions);
    save::flush();
    stepBusy = false;
}

void Tutorial::update(float dt) {
    if (++tickCounter == kTickFrames) {
        tickCounter = 0;
        tutorialTick();
    }
    game_->parts().invasion.frame(dt, game_->isStoryOpen());
}

void Tutorial::tutorialTick() {
    step = save::read(save::tutorialConditions);
    TutorialConditionsCheck();
    if (handedOver) {
        return;
    }
    MainGame::Parts parts = game_->parts();
    if (parts.production.tick() > 0) {
        const double percent = save::read(save::maxPossessionChinsuko) / kProgressGoal * 100;
        if (percent < 100) {
            parts.hud.setProgress(percent, std::trunc(740 - 7.2 * percent));
        } else if (parts.story.startEnding()) {
            EndingScene::open();
        }
        tutorialBelts();
    }
    game_->settleTick();
    tutorialMusic();
}

void Tutorial::tutorialBelts() {
    const double r = game_->parts().production.rate();
    game_->parts().belts.feedFirstPlay(r);
    if (r >= 10000) {
        game_->getStage()->getChildByName("submarine")->setScale(0.6f);
    }
}

void Tutorial::tutorialMusic() {
    if (handedOver) {
        kiln::Engine::get().audio().stopBackgroundMusic();
        return;
    }
    game_->musicCheck();
}

void Tutorial::TutorialConditionsCheck() {
    if (step >= 5) {
        handOver();
        return;
    }
    if (!stepBusy) {
        setUpStep();
    }
    game_->parts().hud.refreshNewMark();
}

void Tutorial::setUpStep() {
    MainGame& game = *game_;
    kiln::ScrollView& stage = *game.getStage();
    switch (step) {
        case 0:
            // The first talk waits for the opening to end.
            if (!save::read(save::openingEndFlag)) {
                return;
            }
            game.getScreens().push(StoryTalk::create(1, false));
            stepBusy = true;
            game.setLive(MainGame::Control::Submarine, false);
            break;
        case 1:
            placeArrow(stage, {590, 2620}, 0, LabelSide::Above);
            game.parts().hud.offerStory(false, false);
            game.setLive(MainGame::Control::Submarine, true);
            stepBusy = true;
            break;
        case 2:
            placeArrow(stage, {640, 2290}, 0, LabelSide::Left);
            game.parts().hud.offerStory(false, false);
            game.setLive(MainGame::Control::FirstBuyButton, true);
            game.setLive(MainGame::Control::Submarine, false);
            stepBusy = true;
            break;
        case 3:
            stepBusy = true;
            scheduleOnce([this](float dt) { formationUkonScheduleOnce(dt); }, kInvasionDelay,
                         "formationUkon");
            game.setLive(MainGame::Control::Submarine, false);
            game.parts().hud.offerStory(false, false);
            break;
        case 4:
            game.parts().hud.offerStory(true, false);
            game.parts().story.setPendingTalk(2);
            placeArrow(game, {555, 1010}, 270, LabelSide::Left);
            game.setLive(MainGame::Control::Submarine, false);
            stepBusy = true;
            break;
        default:
            break;
    }
}

void Tutorial::stopListening() {
    for (kiln::ListenerId id : listeners) {
        game_event::stopListening(id);
    }
    listeners.clear();
}

// Once: the story counts the two tutorial talks as read, and the main game
// takes over for good.
void Tutorial::handOver() {
    if (handedOver) {
        return;
    }
    handedOver = true;
    save::write(save::scenarioCompleteFlag, 2);
    save::flush();
    stopListening();
    game_->leave();
    kiln::Engine::get().audio().stopBackgroundMusic();
    kiln::Engine::get().director().replaceScene(MainGame::createScene());
}

void Tutorial::TutorialConditionsFlagUp() {
    step = save::countUp(save::tutorialConditions);
    save::flush();
    game_->getStage()->removeChildByTag(kArrowTag);
    stepBusy = false;
}

void Tutorial::MakeTutorialArrow() {
    arrow = makeArrow("tutorialArrow");
}

void Tutorial::placeArrow(kiln::Node& parent, kiln::Vec2 position, float rotation, LabelSide side) {
    MakeTutorialArrow();
    arrow->getChildByName("tutorialArrowArrow")->setRotation(rotation);
    layLabel(*arrow, side);
    arrow->setPosition(position);
    parent.addChild(arrow, kArrowZOrder, kArrowTag);
}

// Only in step 1, and the 15th tap moves the tutorial on.
bool Tutorial::allowsTap() {
    if (step != 1) {
        return false;
    }
    submarineTaps = save::read(save::tutorialSubMarinTapCount);
    return submarineTaps < kLastSubmarineTap + 1;
}

void Tutorial::onTapped() {
    ++submarineTaps;
    save::write(save::tutorialSubMarinTapCount, submarineTaps);
    save::flush();
    if (submarineTaps == kLastSubmarineTap) {
        TutorialConditionsFlagUp();
    }
}

// An affordable purchase moves the tutorial on; a refused one does not.
void Tutorial::onBought() {
    if (step == 2) {
        TutorialConditionsFlagUp();
        game_->setLive(MainGame::Control::FirstBuyButton, false);
    }
}

void Tutorial::onPopupOpened(kiln::Node& popup) {
    auto pointer = makeArrow("popupArrow");
    layLabel(*pointer, LabelSide::Above);
    pointer->setPosition(430, 460);
    popup.addChild(pointer, kPopupArrowZOrder);
}

void Tutorial::formationUkonScheduleOnce(float /*dt*/) {
    game_->parts().invasion.start();
    placeArrow(*game_->getStage(), {285, 2600}, 90, LabelSide::Above);
}

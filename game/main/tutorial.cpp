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
#include "engine/scene/button.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/ending/ending_scene.h"
#include "game/factories/factory.h"
#include "game/factories/factory_popup.h"
#include "game/screens/screen_stack.h"
#include "game/talk/story_talk.h"
#include "game/ui/look.h"

namespace {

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
    return kiln::Scene::createWith(create(), 1, kTag);
}

std::shared_ptr<Tutorial> Tutorial::create() {
    return kiln::makeNode<Tutorial>();
}

Tutorial::Tutorial() {
    firstPlay = true;
    // Only step 3 brings an ukon, and it stays until it is repelled.
    invasion = Invasion({2675, false});
    Belts::Style line;
    line.prefill = 50;
    line.prefillRates = {100, 1000, 5000, 10000};
    line.spritePerChinsuko = true;
    line.belt1FadeIn = 10;
    belts = Belts(line);
}

bool Tutorial::init() {
    stepBusy = false;
    if (!MainGame::init()) {
        return false;
    }
    // The tutorial's bar runs on the record against its own goal, in the tick.
    unschedule("ProgressCheck");
    step = save::read(save::tutorialConditions);
    return true;
}

// Only the submarine and the settings react; the bottom menu and the camera
// stay dead for the whole tutorial.
void Tutorial::makeStage() {
    MainGame::makeStage();
    if (auto* camera = getChildByName<kiln::Button>("cameraButton")) {
        camera->setTouchEnabled(false);
        camera->addClickEventListener(nullptr);
    }
    for (const char* name : {"homeButton", "shopButton", "collectionButton", "storyButton"}) {
        if (auto* button = hud.bottom().getChildByName<kiln::Button>(name)) {
            button->setTouchEnabled(false);
        }
    }
    auto offerWall = kiln::Button::create("icon_bg_ad.png");
    offerWall->setName("offerWallButton");
    offerWall->setAnchorPoint({0, 0});
    offerWall->setPosition(0, 1080);
    offerWall->setTouchEnabled(false);
    hud.bottom().addChild(offerWall);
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

// The main game's listeners without the movie reward, the ending, the
// talk-and-note pause, the collection mark and the movie icon; the close of a
// talk moves the tutorial on.
void Tutorial::registerListeners() {
    registerSharedListeners();
    listeners.push_back(game_event::listen(game_event::storyTalkCloseButtonPushed,
                                           [this](const kiln::EventCustom&) { onTalkClosed(); }));
    listeners.push_back(
        game_event::listen(game_event::talkBgmFlagChange, [this](const kiln::EventCustom& e) {
            music.setTalk(game_event::intPayload(e) > 0, 1);  // always "talkBGM.ogg"
        }));
}

void Tutorial::onTalkClosed() {
    hud.hideTalkIcon();
    save::countUp(save::tutorialConditions);
    save::flush();
    stepBusy = false;
}

void Tutorial::update(float dt) {
    if (++tickCounter == kTickFrames) {
        tickCounter = 0;
        tutorialTick();
    }
    invasion.frame(dt, storyOpen);
}

void Tutorial::tutorialTick() {
    step = save::read(save::tutorialConditions);
    TutorialConditionsCheck();
    if (handedOver) {
        return;
    }
    if (production.tick() > 0) {
        const double percent = save::read(save::maxPossessionChinsuko) / kProgressGoal * 100;
        if (percent < 100) {
            hud.setProgress(percent, std::trunc(740 - 7.2 * percent));
        } else if (story.startEnding()) {
            EndingScene::open();
        }
        tutorialBelts();
    }
    settleTick();
    tutorialMusic();
}

void Tutorial::tutorialBelts() {
    const double r = production.rate();
    belts.feedFirstPlay(r);
    if (r >= 10000) {
        stage->getChildByName("submarine")->setScale(0.6f);
    }
}

void Tutorial::tutorialMusic() {
    if (handedOver) {
        kiln::Engine::get().audio().stopBackgroundMusic();
        return;
    }
    musicCheck();
}

void Tutorial::TutorialConditionsCheck() {
    if (step >= 5) {
        handOver();
        return;
    }
    if (!stepBusy) {
        setUpStep();
    }
    hud.refreshNewMark();
}

void Tutorial::setUpStep() {
    switch (step) {
        case 0:
            // The first talk waits for the opening to end.
            if (!save::read(save::openingEndFlag)) {
                return;
            }
            screens->push(StoryTalk::create(1, false));
            stepBusy = true;
            setSubmarineTouch(false);
            break;
        case 1:
            placeArrow(*stage, {590, 2620}, 0, LabelSide::Above);
            hideStoryIcons();
            setSubmarineTouch(true);
            stepBusy = true;
            break;
        case 2:
            placeArrow(*stage, {640, 2290}, 0, LabelSide::Left);
            hideStoryIcons();
            setFirstBuyButtonTouch(true);
            setSubmarineTouch(false);
            stepBusy = true;
            break;
        case 3:
            stepBusy = true;
            scheduleOnce([this](float dt) { formationUkonScheduleOnce(dt); }, kInvasionDelay,
                         "formationUkon");
            setSubmarineTouch(false);
            hideStoryIcons();
            break;
        case 4:
            hud.offerStory(true, false);
            story.setPendingTalk(2);
            placeArrow(*this, {555, 1010}, 270, LabelSide::Left);
            setSubmarineTouch(false);
            stepBusy = true;
            break;
        default:
            break;
    }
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
    for (kiln::ListenerId id : listeners) {
        game_event::stopListening(id);
    }
    listeners.clear();
    kiln::Engine::get().events().removeListenersForNode(this);
    kiln::Engine::get().audio().stopBackgroundMusic();
    kiln::Engine::get().director().replaceScene(MainGame::createScene());
}

void Tutorial::TutorialConditionsFlagUp() {
    step = save::countUp(save::tutorialConditions);
    save::flush();
    stage->removeChildByTag(kArrowTag);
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

void Tutorial::setSubmarineTouch(bool enabled) {
    if (auto* submarine = dynamic_cast<kiln::Button*>(stage->getChildByName("submarine"))) {
        submarine->setTouchEnabled(enabled);
    }
}

void Tutorial::setFirstBuyButtonTouch(bool enabled) {
    if (factories.empty()) {
        return;
    }
    if (auto* button = factories.front()->getChildByTag<kiln::Button>(Factory::kButtonTag)) {
        button->setTouchEnabled(enabled);
    }
}

void Tutorial::hideStoryIcons() {
    hud.offerStory(false, false);
}

// Only in step 1, and the 15th tap moves the tutorial on.
void Tutorial::onTouchSubMarin() {
    if (step != 1) {
        return;
    }
    submarineTaps = save::read(save::tutorialSubMarinTapCount);
    if (submarineTaps >= kLastSubmarineTap + 1) {
        return;
    }
    MainGame::onTouchSubMarin();
    ++submarineTaps;
    save::write(save::tutorialSubMarinTapCount, submarineTaps);
    save::flush();
    if (submarineTaps == kLastSubmarineTap) {
        TutorialConditionsFlagUp();
    }
}

// An affordable purchase moves the tutorial on; a refused one does not.
void Tutorial::openFactoryPopup(double /*price*/, int index) {
    FactoryPopup::open(*this, factories[static_cast<std::size_t>(index)], index,
                       {.pay =
                            [this](double price) {
                                if (!payFromStock(price)) {
                                    return false;
                                }
                                if (step == 2) {
                                    TutorialConditionsFlagUp();
                                    setFirstBuyButtonTouch(false);
                                }
                                return true;
                            },
                        .markItemShop = [this] { menuMarkItemOn(); }},
                       sound::kPopup);
    kiln::Node* popup = getChildByTag(FactoryPopup::kTag);
    if (popup == nullptr) {
        return;
    }
    auto pointer = makeArrow("popupArrow");
    layLabel(*pointer, LabelSide::Above);
    pointer->setPosition(430, 460);
    popup->addChild(pointer, kPopupArrowZOrder);
}

void Tutorial::formationUkonScheduleOnce(float /*dt*/) {
    invasion.start();
    placeArrow(*stage, {285, 2600}, 90, LabelSide::Above);
}

// The beam draws no camera here.
void Tutorial::animationChinsuho() {
    MainGame::animationChinsuho();
    removeChildByName("camera");
}

void Tutorial::deleteUkon(kiln::Armature* armature, kiln::Armature::MovementEventType movementType,
                          const std::string& movementId) {
    MainGame::deleteUkon(armature, movementType, movementId);
    if (movementType == kiln::Armature::MovementEventType::Complete) {
        TutorialConditionsFlagUp();
    }
}

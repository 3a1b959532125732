#include "core/format.h"
#include "core/save_data.h"
#include "engine/action/actions.h"
#include "engine/armature/armature.h"
#include "engine/director/director.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "game/items/item_detail_layer.h"
#include "game/main/main_game.h"
#include "game/ui/floating_label.h"
#include "game/ui/look.h"
#include "game/ui/sound_effect.h"
#include "game/ukon/omikuzi_ukon.h"
#include "game/ukon/ukon_record.h"

// Ukon invasions: an ukon arrives at the head of the production line, blinks,
// destroys a share of the stock every few seconds and leaves, unless a tap
// fires the beam that repels it into the collection.

namespace {

constexpr float kCountDownSeconds = 5.0f;
constexpr float kStaySeconds = 45.0f;
constexpr float kBlinkSeconds = 0.5f;
constexpr float kFirstIntervalSeconds = 45.0f;
// Stored shells ran short while away: the next invasion comes this much sooner.
constexpr float kOfflineAdvanceSeconds = 28.0f;
// Invasions need more than this in stock, and damage never takes it below.
constexpr double kStockFloor = 10;
constexpr float kUkonY = 2595;
constexpr int kUkonZ = 31;
constexpr int kDamageZ = 32;
constexpr int kCameraZ = 1004;

}  // namespace

void MainGame::setupInvasionTimers() {
    invasionArmed = true;
    invading = false;
    tapArmed = false;
    invasionTimer = 0;
    invasionInterval = kFirstIntervalSeconds;
    countDownTimer = 0;
    timeUpTimer = 0;
    blinkTimer = 0;
}

bool MainGame::isInvasionTimerArmed() const {
    return invasionArmed;
}

void MainGame::invasionFrame(float dt) {
    if (variant.timedInvasions && invasionArmed && Production::stock() > kStockFloor) {
        invasionTimer += dt;
        if (invasionTimer > invasionInterval) {
            if (storyOpen) {
                invasionTimer = 0;
            } else {
                startInvasion();
            }
        }
    }
    if (!invading) {
        return;
    }
    countDownTimer += dt;
    timeUpTimer += dt;
    if (countDownTimer > kCountDownSeconds) {
        spriteCountDown();
        countDownTimer = 0;
    }
    blinkTimer += dt;
    if (blinkTimer > kBlinkSeconds) {
        blinkUkon();
        blinkTimer = 0;
    }
    if (variant.timedInvasions && timeUpTimer > kStaySeconds) {
        timeUpUkon();
        timeUpTimer = 0;
    }
}

void MainGame::startInvasion() {
    formationUkon();
    invasionArmed = false;
    invading = true;
    invasionMusic = true;
    countDownTimer = 0;
    timeUpTimer = 0;
}

// An invasion under way keeps its course; the advance is for the wait.
void MainGame::onFormationUkonEvent() {
    invasionTimer += kOfflineAdvanceSeconds;
}

void MainGame::formationUkon() {
    ukon = OmikuziUkon::Omikuzi();
    tapArmed = true;
    addUkonSprite(ukon->getUkonSpriteAddress(), 20, kUkonTag, "ukon");
    addUkonSprite(ukon->getUkonSpriteAddress2(), 23, kUkonBlinkTag, "ukonBlink");
    stage->getChildByTag(kUkonBlinkTag)->setVisible(false);
    invasionInterval = ukon->getNextWaitingTime();
    menuMarkUkon();
    save::countUp(save::visitUkon);
    save::flush();
}

void MainGame::addUkonSprite(const std::string& picture, float x, int tag,
                             const std::string& name) {
    auto sprite = kiln::Button::create(picture);
    sprite->setAnchorPoint({0, 0.5f});
    sprite->setPosition(x, kUkonY);
    sprite->setName(name);
    sprite->addTouchEventListener([this](kiln::Node*, kiln::Button::TouchEventType type) {
        if (type == kiln::Button::TouchEventType::Began && tapArmed) {
            tapArmed = false;
            animationChinsuho();
        }
    });
    stage->addChild(sprite, kUkonZ, tag);
}

void MainGame::blinkUkon() {
    kiln::Node* first = stage->getChildByTag(kUkonTag);
    kiln::Node* second = stage->getChildByTag(kUkonBlinkTag);
    if (!first || !second) {
        return;
    }
    const bool firstShown = first->isVisible();
    first->setVisible(!firstShown);
    second->setVisible(firstShown);
}

void MainGame::spriteCountDown() {
    const auto loss = Production::destroy(ukon->getRewriteParam(), kStockFloor);
    if (loss) {
        floatLabel(*stage, std::string("-").append(format::formatNumber(*loss)), {255, 0, 0, 255},
                   {250, variant.damageLabelY}, kDamageZ, "ukonDamage");
    }
}

void MainGame::fadeOutUkonSprites() {
    for (int tag : {kUkonTag, kUkonBlinkTag}) {
        if (kiln::Node* sprite = stage->getChildByTag(tag)) {
            // Gone for good: the tag is free for the next invader.
            sprite->setTag(-1);
            sprite->runAction(
                kiln::Sequence::create({kiln::FadeOut::create(1.0f), kiln::RemoveSelf::create()}));
        }
    }
}

// The ukon leaves or is repelled: back to waiting for the next.
void MainGame::endInvasion() {
    // A leaving ukon can no longer be tapped: the beam would repel an ukon
    // that is gone.
    tapArmed = false;
    fadeOutUkonSprites();
    menuMarkUkon();
    invasionMusic = false;
    invading = false;
    invasionArmed = true;
    invasionTimer = 0;
    blinkTimer = 0;
}

void MainGame::timeUpUkon() {
    endInvasion();
}

void MainGame::animationChinsuho() {
    invading = false;
    auto blocker = ItemDetailLayer::create();
    addChild(blocker, zorder::kBeamBlocker, "animeLayer");

    // The beam is worth a boast: this camera stays over the blocker.
    auto camera = kiln::Button::create("camera_icon.png");
    camera->setAnchorPoint({1, 1});
    camera->setPosition(710, 1165);
    camera->setTouchEnabled(true);
    camera->addClickEventListener([this](kiln::Node*) { captureForSharePanel(); });
    addChild(camera, kCameraZ, "camera");

    const kiln::Size visible = kiln::Engine::get().director().getVisibleSize();
    auto beam = kiln::Armature::create("chinshou.ExportJson", "chinshou");
    beam->setPosition(visible.width * 0.5f, visible.height * 0.55f);
    addChild(beam, zorder::kBeam, "animation");
    playSoundEffect(sound::kBeam);
    beam->setMovementEventCallback(
        [this](kiln::Armature* armature, kiln::Armature::MovementEventType type,
               const std::string& movement) { deleteUkon(armature, type, movement); });
    beam->play("chinshou");
}

void MainGame::deleteUkon(kiln::Armature*, kiln::Armature::MovementEventType movementType,
                          const std::string&) {
    if (movementType != kiln::Armature::MovementEventType::Complete) {
        return;
    }
    for (const char* name : {"animation", "animeLayer", "camera"}) {
        removeChildByName(name);
    }
    endInvasion();

    const int kind = ukon->getUkonIndex();
    if (save::read(save::collectionOn(kind)) == "false") {
        const bool firstNew = save::countUp(save::collectionNewCount) == 1;
        save::write(save::collectionNewFlagForUkon(kind), true);
        save::flush();
        if (firstNew) {
            menuMarkCollectionOn();
        }
    }
    save::write(save::collectionOn(kind), "true");
    save::flush();
    save::countUp(save::beatOffUkon);
    save::flush();
}

/*
 * Builds the title screen under a splash and picks how the player goes on from the save data: a
 * tap anywhere, or two buttons of which one opens a confirmation dialog. Taps on the title are
 * dropped while the splash is still a child or the scene is leaving. The dialog's yes button has
 * to be pressed twice, with confirmStep counting, before a new round is started. Each way out ends
 * in leaveFor, which lets only the first change of scene through.
 */
#include "game/title/title_scene.h"

#include <string>

#include "core/new_round.h"
#include "core/save_data.h"
#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/main/main_game.h"
#include "game/main/tutorial.h"
#include "game/ui/look.h"
#include "game/ui/sound_effect.h"
#include "platform/ad_manager.h"
#include "platform/save_wipe.h"
#include "texts/texts.h"

namespace {

// Child names double as lookup keys: inputIgnored finds the splash by this one, and
// setTitleButtonsEnabled finds the buttons by the next two.
constexpr char kSplash[] = "splash";
constexpr char kContinueButton[] = "TitleContinueButton";
constexpr char kNextRoundButton[] = "TitleNextRoundButton";
constexpr float kArtScale = 1.125f;
// Keeps the splash over the title art, buttons and label, which are added without an order of
// their own.
constexpr int kSplashZOrder = 10;
constexpr int kBottomBanner = 1;

std::shared_ptr<kiln::Label> dialogLabel(std::string_view text, float size) {
    auto label = kiln::Label::createWithTTF(std::string(text), font::kStory, size);
    label->setTextColor({255, 255, 255, 255});
    return label;
}

}  // namespace

std::shared_ptr<kiln::Scene> TitleScene::createScene() {
    return kiln::Scene::createWith(create());
}

std::shared_ptr<TitleScene> TitleScene::create() {
    return kiln::makeNode<TitleScene>();
}

bool TitleScene::init() {
    if (!kiln::Layer::init()) {
        return false;
    }
    confirmStep = 0;
    AdManager::GetInstance().ShowBanner(kBottomBanner);
    const kiln::Size window = kiln::Engine::get().director().getVisibleSize();

    auto splash = kiln::Sprite::create("splash.png");
    splash->setName(kSplash);
    splash->setScale(kArtScale);
    splash->setPosition(window.width / 2, window.height / 2);
    // A move by nothing serves as a 3 second wait. The removal after it is also what opens the
    // title to input, since inputIgnored looks for this child.
    splash->runAction(kiln::Sequence::create(
        {kiln::MoveBy::create(kSplashSeconds, {0, 0}), kiln::RemoveSelf::create()}));
    addChild(splash, kSplashZOrder);

    // Due at 2 seconds, one second before the splash goes.
    scheduleOnce([this](float dt) { se(dt); }, kJingleDelay, "se");

    auto title = kiln::Sprite::create("title.png");
    title->setScale(kArtScale);
    title->setPosition(360, 640);
    addChild(title);

    // The two buttons need both round 1 and its ending seen; a first round still under way, or a
    // later round, gets tap to start.
    if (save::read(save::gameRound) == 1 && save::read(save::ending)) {
        addRoundTwoButtons();
    } else {
        addTapToStart();
    }
    return true;
}

// Whatever the sound settings are: the player has not reached them yet.
void TitleScene::se(float /*dt*/) {
    // Goes straight to the audio engine because playSoundEffect stays silent while the player has
    // effects off.
    kiln::Engine::get().audio().playEffect("title03.ogg", false, 1.0f);
}

void TitleScene::SoundEffect() {
    playSoundEffect(sound::kMenuButton);
}

// The splash hides the title's inputs, and once the scene is on its way out
// nothing more is taken.
bool TitleScene::inputIgnored() const {
    return leaving || getChildByName(kSplash) != nullptr;
}

void TitleScene::addRoundTwoButtons() {
    const kiln::Size window = kiln::Engine::get().director().getVisibleSize();
    auto continueButton = kiln::Button::create("Round2/TitleContinueButton.png");
    continueButton->setName(kContinueButton);
    continueButton->setPosition(window.width / 2, window.height / 2 - 200);
    continueButton->addClickEventListener([this](kiln::Node*) {
        if (inputIgnored()) {
            return;
        }
        SoundEffect();
        leaveFor(MainGame::createScene());
    });
    addChild(continueButton);

    auto nextRoundButton = kiln::Button::create("Round2/TitleNextRoundButton.png");
    nextRoundButton->setName(kNextRoundButton);
    nextRoundButton->setPosition(window.width / 2, window.height / 2 - 350);
    nextRoundButton->addClickEventListener([this](kiln::Node*) {
        if (!inputIgnored()) {
            ConfirmDialogCreate();
        }
    });
    addChild(nextRoundButton);
}

void TitleScene::addTapToStart() {
    // Opening this variant of the title already changes the save: time speed becomes 1 in round 1
    // and 10 in any other, written out before a tap can start the game.
    save::write(save::timeSpeed, save::read(save::gameRound) == 1 ? 1 : 10);
    save::flush();

    auto listener = std::make_shared<kiln::TouchListener>();
    listener->onBegan = [this](const kiln::Touch&) {
        if (!inputIgnored()) {
            onTapToStart();
        }
        return false;
    };
    // Registered for this node, which is how onTapToStart can remove it again.
    kiln::Engine::get().events().addTouchListener(listener, this);

    auto label = kiln::Sprite::create("pre_tapstartLabel.png");
    label->setName("tapToStart");
    label->setPosition(360, 400);
    label->setScale(0.5f);
    label->runAction(kiln::RepeatForever::create(
        kiln::Sequence::create({kiln::FadeOut::create(1.7f), kiln::FadeIn::create(1.7f)})));
    addChild(label);
}

// The title's listeners go at once, so a second tap during the fade is not taken.
void TitleScene::onTapToStart() {
    kiln::Engine::get().events().removeListenersForNode(this);
    // A stored value of 5 or more goes to the main game, 4 or less to the tutorial.
    leaveFor(save::read(save::tutorialConditions) > 4 ? MainGame::createScene()
                                                      : Tutorial::createScene());
}

void TitleScene::setTitleButtonsEnabled(bool enabled) {
    for (const char* name : {kContinueButton, kNextRoundButton}) {
        // The tap to start title has neither button, so a lookup that finds nothing is passed
        // over.
        if (auto* button = getChildByName<kiln::Button>(name)) {
            button->setTouchEnabled(enabled);
        }
    }
}

void TitleScene::ConfirmDialogCreate() {
    playSoundEffect(sound::kFactoryPopup);
    // Stays so until closeDialog turns the buttons on again.
    setTitleButtonsEnabled(false);

    const kiln::Size window = kiln::Engine::get().director().getVisibleSize();
    auto sprite = kiln::Sprite::create("Round2/TitleDialog.png");
    sprite->setName("Dialog");
    sprite->setPosition(window.width / 2, window.height / 2);
    addChild(sprite);
    // onYes reaches the labels through this member, so it must be set while the dialog is up.
    setDialog(sprite);
    const kiln::Size size = sprite->getContentSize();

    // The title behind goes dim while the dialog asks.
    auto dimmer = kiln::LayerColor::create({0, 0, 0, 128}, window.width, window.height);
    dimmer->setName("DialogDimmer");
    // Positions here count from the dialog's corner, so the dimmer is shifted back to cover the
    // window: a 640 wide dialog in a 720 wide window gives x = -40.
    dimmer->setPosition((size.width - window.width) / 2, (size.height - window.height) / 2);
    sprite->addChild(dimmer, -1);

    auto first = dialogLabel(texts().newRoundAbout, 28);
    // onYes looks up this label and the next by name to hide them; a renamed label would give it a
    // null pointer.
    first->setName("ConfirmLabel1");
    first->setAnchorPoint({0, 1});
    first->setPosition(20, size.height - 70);
    sprite->addChild(first);

    auto second = dialogLabel(texts().newRoundQuestion, 36);
    second->setName("ConfirmLabel2");
    second->setPosition(size.width / 2, size.height / 2 - 20);
    sprite->addChild(second);

    auto yes = kiln::Button::create("Round2/YesButton.png");
    yes->setName("YesButton");
    yes->setPosition(size.width / 2 - 145, size.height / 2 - 140);
    // The same button answers both questions; confirmStep tells onYes which one is on screen.
    yes->addClickEventListener([this](kiln::Node*) { onYes(); });
    sprite->addChild(yes);

    auto no = kiln::Button::create("Round2/NoButton.png");
    no->setName("NoButton");
    no->setPosition(size.width / 2 + 145, size.height / 2 - 140);
    no->addClickEventListener([this](kiln::Node*) { closeDialog(true); });
    sprite->addChild(no);

    // The back key closes it as its close button does, and goes with it.
    kiln::Engine::get().events().addKeyListener(
        [this](kiln::Key key) {
            // Once the scene is leaving, the key no longer closes the dialog.
            if (key != kiln::Key::Back || leaving) {
                return false;
            }
            closeDialog(false);
            return true;
        },
        sprite.get());

    auto close = kiln::Button::create("button_ex.png");
    close->setName("DialogCloseButton");
    close->setPosition(636, 590);
    close->setRotation(45);
    close->addClickEventListener([this](kiln::Node*) { closeDialog(false); });
    sprite->addChild(close);
}

void TitleScene::onYes() {
    if (leaving) {
        return;
    }
    SoundEffect();
    // The first yes only swaps the two texts for the last warning and moves the step to 1; the
    // save is not touched until the second.
    if (confirmStep == 0) {
        dialog->getChildByName("ConfirmLabel1")->setVisible(false);
        dialog->getChildByName("ConfirmLabel2")->setVisible(false);
        auto warning = dialogLabel(texts().newRoundLastWarning, 32);
        warning->setName("ConfirmLabel3");
        warning->setPosition(320, 400);
        dialog->addChild(warning);
        confirmStep = 1;
        return;
    }
    // On failure the scene stays: the dialog closes, the title buttons work again and the step is
    // back to 0.
    if (!startNewRound(wipeSaveData)) {
        closeDialog(false);  // the round is kept; the store said why
        return;
    }
    leaveFor(MainGame::createScene());
}

void TitleScene::closeDialog(bool withSound) {
    if (withSound) {
        SoundEffect();
    }
    removeChildByName("Dialog");
    // Drops the member's share as well, so getDialog gives null while no dialog is open.
    setDialog(nullptr);
    setTitleButtonsEnabled(true);
    // A dialog closed at the last warning must start from the first question when opened again, or
    // a single yes would start the new round.
    confirmStep = 0;
}

void TitleScene::leaveFor(std::shared_ptr<kiln::Scene> next) {
    if (leaving) {
        return;
    }
    // Not set back anywhere in this class, so input stays ignored through the one second fade.
    leaving = true;
    kiln::Engine::get().director().replaceScene(std::move(next), kFadeSeconds);
}

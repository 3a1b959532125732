/*
 * Brings the play scene up, wires its parts together and takes it down again. init() loads the
 * parts, registers the event handlers, builds the stage with its factories and then starts the
 * timers; a game with a guide sets its styles first and skips the frame update and the progress
 * check. From then on game events arrive through the handlers, which pass them to the part or
 * screen concerned. The listener ids gathered on the way are what leave() and the destructor use
 * to cut those events off.
 */
#include "game/main/main_game.h"

#include "core/game_events.h"
#include "core/save_data.h"
#include "core/save_repair.h"
#include "engine/audio/audio.h"
#include "engine/event/touch.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/factories/factory.h"
#include "game/screens/screen_stack.h"
#include "game/shop/item_shop.h"
#include "game/ui/look.h"
#include "game/ui/sound_effect.h"
#include "platform/ad_manager.h"

std::shared_ptr<kiln::Scene> MainGame::createScene() {
    return kiln::Scene::createWith(create(), 1, kTag);
}

std::shared_ptr<MainGame> MainGame::create() {
    return kiln::makeNode<MainGame>();
}

std::shared_ptr<MainGame> MainGame::create(Guide guide) {
    return kiln::makeNode<MainGame>(std::move(guide));
}

MainGame* MainGame::of(kiln::Scene& scene) {
    kiln::Node* layer = scene.getChildByTag(kTag);
    // The tag is used at two levels: createScene() puts the game itself under it, while a guide's
    // layer there holds the game as a child with the same tag. Null when neither is found.
    if (auto* game = dynamic_cast<MainGame*>(layer)) {
        return game;
    }
    return layer ? layer->getChildByTag<MainGame>(kTag) : nullptr;
}

MainGame::MainGame() = default;

MainGame::~MainGame() {
    // The handlers capture this, so none may outlive the game; after leave() the list is empty and
    // this loop does nothing.
    for (kiln::ListenerId id : listeners) {
        game_event::stopListening(id);
    }
    AdManager::GetInstance().RemoveRecommend();
}

bool MainGame::init(Guide firstPlay) {
    // Both parts are replaced whole, so this has to precede init(), which loads the belts and
    // hooks up the invasion. The styles are read before the move below hands the contents of
    // firstPlay over to guide.
    belts = Belts(firstPlay.belts);
    invasion = Invasion(firstPlay.invasion);
    guide = std::move(firstPlay);
    return init();
}

bool MainGame::init() {
    if (!kiln::Layer::init()) {
        return false;
    }
    AdManager::GetInstance().CreateRecommend(*this);
    // Needed before the listeners, whose handlers push screens to it and send it the back key.
    screens = ScreenStack::create(*this);
    // Ahead of the loads and save reads that follow, so they meet repaired values.
    save::repairHostileValues();

    story.load();
    kiln::Audio& audio = kiln::Engine::get().audio();
    StageMusic::preload();

    production.reload();
    belts.load();
    tap.load();
    // In place before registerListeners(), since a buyItem event goes straight to apply().
    items.setTargets(
        {.boostFactory = [this](int kind, int factor) { return floor.boost(kind, factor); },
         .setTapPower = [this](int power) { tap.setPower(power); }});

    // The scene itself takes no touch; its buttons and screens do.
    auto touches = std::make_shared<kiln::TouchListener>();
    touches->onBegan = [](const kiln::Touch&) { return false; };
    kiln::Engine::get().events().addTouchListener(touches, this);
    // The back key closes the topmost screen; popups in front of it hear it first.
    kiln::Engine::get().events().addKeyListener(
        [this](kiln::Key key) { return key == kiln::Key::Back && screens->back(); }, this);
    registerListeners();
    // After the listeners, so the stage hears the opening's music.
    if (save::read(save::openningDoneFlg) == 0) {
        openOpeningScenario();
    } else {
        showAd();
    }

    belts.addBatches(*this);
    makeStage();
    // Dereferences stage, so makeStage() has to come first.
    floor.build(*stage, guide.has_value());

    invasion.setHooks({[this] { menuMarkUkon(); }, [this] { animationChinsuho(); }});

    // A guided game lets the title's jingle play on.
    if (save::read(save::bgmOn) && !guide) {
        audio.stopAllEffects();
        audio.stopBackgroundMusic();
    }
    // A stock of exactly 1000 does not ask yet.
    if (save::read(save::popUpDoneFlg) == 0 && Production::stock() > 1000) {
        showStoreReviewAlert();
    }
    // Puts the mark back from the saved count, for kinds found in an earlier run.
    if (save::read(save::collectionNewCount) > 0) {
        menuMarkCollectionOn();
    }
    progress.load();

    // The guide runs a guided game's frame and its own progress.
    if (!guide) {
        scheduleUpdate();
        schedule([this](float dt) { ProgressCheck(dt); }, 5.0f, "ProgressCheck");
    }
    movieBonus.start();
    return true;
}

// A guided game hears only the shared ones; its guide listens for the rest.
void MainGame::registerListeners() {
    registerSharedListeners();
    if (guide) {
        return;
    }
    auto on = [this](const char* name, kiln::EventDispatcher::CustomCallback callback) {
        // The id is kept so that leave() and the destructor can stop the handler.
        listeners.push_back(game_event::listen(name, std::move(callback), 1));
    };
    on(game_event::eventListenerReleaseResource,
       [this](const kiln::EventCustom&) { AdMovieIncentiveGrant(); });
    on(game_event::talkNoteEventFlagChange,
       [this](const kiln::EventCustom& e) { storyOpen = game_event::boolPayload(e); });
    on(game_event::talkBgmFlagChange, [this](const kiln::EventCustom& e) {
        const int kind = game_event::intPayload(e);
        // Kinds 1 and 2 turn the talk music on; any other, such as 0, turns it off.
        music.setTalk(kind == 1 || kind == 2, kind);
    });
    on(game_event::endingOpen, [this](const kiln::EventCustom&) { story.openEnding(); });
    on(game_event::deleteCollectionNewMark,
       [this](const kiln::EventCustom&) { menuMarkCollectionOff(); });
    on(game_event::fromAppShellAdMovieIconHide,
       [this](const kiln::EventCustom&) { movieBonus.hideIcon(); });
    on(game_event::callbackAdMovieReward,
       [this](const kiln::EventCustom&) { movieBonus.onRewarded(); });
    on(game_event::callbackAdMovieClose,
       [this](const kiln::EventCustom&) { movieBonus.onClosed(); });
}

// The listeners a guided game shares with the main game.
void MainGame::registerSharedListeners() {
    auto on = [this](const char* name, kiln::EventDispatcher::CustomCallback callback) {
        listeners.push_back(game_event::listen(name, std::move(callback), 1));
    };
    on(game_event::fromFactoryBuyButtonPushed, [this](const kiln::EventCustom& e) {
        const int kind = game_event::intPayload(e);
        // With no factory of that kind there is no price to ask, so the event is dropped.
        if (auto factory = floor.at(kind)) {
            openFactoryPopup(factory->getPrice(), kind);
        }
    });
    on(game_event::fromAppShellFormationUkon,
       [this](const kiln::EventCustom&) { invasion.advance(); });
    // The shop closed itself to send the item; a fresh one opens with the
    // confirmation page.
    on(game_event::buyItem, [this](const kiln::EventCustom& e) {
        const kiln::ValueMap& item = game_event::mapPayload(e);
        // The effect lands first, so the shop opens on a game already changed.
        items.apply(item);
        screens->push(ItemShop::create(item));
    });
    on(game_event::resetBgmFlag, [this](const kiln::EventCustom&) { music.restart(); });
    on(game_event::noteBgmFlagChange,
       [this](const kiln::EventCustom& e) { music.setNote(game_event::boolPayload(e)); });
    on(game_event::tutorialBgmFlagChange,
       [this](const kiln::EventCustom& e) { music.setOpening(game_event::boolPayload(e)); });
}

void MainGame::menuMarkUkon() {
    hud.toggleUkonMark();
}

void MainGame::menuMarkItemOn() {
    hud.setItemMark(true);
}

void MainGame::menuMarkItemOff() {
    hud.setItemMark(false);
}

void MainGame::menuMarkCollectionOn() {
    hud.setCollectionMark(true);
}

void MainGame::menuMarkCollectionOff() {
    hud.setCollectionMark(false);
}

void MainGame::menuBottonSoundEffect() {
    playSoundEffect(sound::kMenuButton);
}

void MainGame::showAd() {
    AdManager::GetInstance().ShowOverlayAd();
}

void MainGame::hideAd() {
    AdManager::GetInstance().HideOverlayAd();
}

void MainGame::leave() {
    for (kiln::ListenerId id : listeners) {
        game_event::stopListening(id);
    }
    // Emptied so that the destructor does not stop the same ids again.
    listeners.clear();
    kiln::Engine::get().events().removeListenersForNode(this);
}

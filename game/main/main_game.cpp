#include "game/main/main_game.h"

#include "core/game_events.h"
#include "core/save_data.h"
#include "core/save_repair.h"
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/event/touch.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/factories/factory.h"
#include "game/factories/factory_generator.h"
#include "game/screens/screen_stack.h"
#include "game/ui/look.h"
#include "game/ui/sound_effect.h"
#include "platform/ad_manager.h"

namespace {

constexpr const char* kMusic[] = {"battleBGM.ogg", "nomalBGM.ogg", "noteBGM.ogg", "talkBGM.ogg",
                                  "talkBGM2.ogg"};

}  // namespace

std::shared_ptr<kiln::Scene> MainGame::createScene() {
    auto scene = kiln::Scene::create();
    if (auto layer = create()) {
        scene->addChild(layer, 1, kTag);
    }
    return scene;
}

std::shared_ptr<MainGame> MainGame::create() {
    return kiln::makeNode<MainGame>();
}

MainGame::MainGame() = default;

MainGame::~MainGame() {
    for (kiln::ListenerId id : listeners) {
        game_event::stopListening(id);
    }
    AdManager::GetInstance().RemoveRecommend();
}

bool MainGame::init() {
    if (!kiln::Layer::init()) {
        return false;
    }
    AdManager::GetInstance().CreateRecommend(*this);
    screens = ScreenStack::create(*this);
    save::repairHostileValues();

    endingSeen = save::read(save::ending);
    endingPending = save::read(save::endingOpenFlag);

    round = save::read(save::gameRound);
    kiln::Audio& audio = kiln::Engine::get().audio();
    for (const char* track : kMusic) {
        audio.preloadBackgroundMusic(track);
    }

    production.reload();
    belts.load();
    tapPower = save::read(save::shotShell);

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
    FactoryGenerator().generateFactory(factories, *stage, firstPlay);

    invasion.setHooks({[this] { menuMarkUkon(); }, [this] { animationChinsuho(); }});

    // The tutorial lets the title's jingle play on.
    if (save::read(save::bgmOn) && !firstPlay) {
        audio.stopAllEffects();
        audio.stopBackgroundMusic();
    }
    if (save::read(save::popUpDoneFlg) == 0 && Production::stock() > 1000) {
        showStoreReviewAlert();
    }
    if (save::read(save::collectionNewCount) > 0) {
        menuMarkCollectionOn();
    }
    loadProgressThresholds();

    scheduleUpdate();
    schedule([this](float dt) { ProgressCheck(dt); }, 5.0f, "ProgressCheck");
    movieIconDelay = static_cast<float>(kiln::random(30, 180));
    return true;
}

void MainGame::registerListeners() {
    registerSharedListeners();
    auto on = [this](const char* name, kiln::EventDispatcher::CustomCallback callback) {
        listeners.push_back(game_event::listen(name, std::move(callback), 1));
    };
    on(game_event::eventListenerReleaseResource,
       [this](const kiln::EventCustom&) { AdMovieIncentiveGrant(); });
    on(game_event::talkNoteEventFlagChange,
       [this](const kiln::EventCustom& e) { storyOpen = game_event::boolPayload(e); });
    on(game_event::talkBgmFlagChange, [this](const kiln::EventCustom& e) {
        const int kind = game_event::intPayload(e);
        talkOpen = kind == 1 || kind == 2;
        talkMusicKind = talkOpen ? kind : 0;
    });
    on(game_event::endingOpen, [this](const kiln::EventCustom&) {
        endingPending = true;
        save::write(save::endingOpenFlag, true);
        save::flush();
    });
    on(game_event::deleteCollectionNewMark,
       [this](const kiln::EventCustom&) { menuMarkCollectionOff(); });
    on(game_event::fromAppShellAdMovieIconHide,
       [this](const kiln::EventCustom&) { stage->removeChildByName(kMovieIconName); });
    on(game_event::callbackAdMovieReward,
       [this](const kiln::EventCustom&) { movieRewarded = movieAsked; });
    on(game_event::callbackAdMovieClose, [this](const kiln::EventCustom&) { onMovieClosed(); });
}

// The listeners the tutorial shares with the main game.
void MainGame::registerSharedListeners() {
    auto on = [this](const char* name, kiln::EventDispatcher::CustomCallback callback) {
        listeners.push_back(game_event::listen(name, std::move(callback), 1));
    };
    on(game_event::fromFactoryBuyButtonPushed, [this](const kiln::EventCustom& e) {
        const int k = game_event::intPayload(e);
        if (k >= 0 && k < static_cast<int>(factories.size())) {
            openFactoryPopup(factories[k]->getPrice(), k);
        }
    });
    on(game_event::fromAppShellFormationUkon,
       [this](const kiln::EventCustom&) { invasion.advance(); });
    on(game_event::buyItem,
       [this](const kiln::EventCustom& e) { onBuyItem(game_event::mapPayload(e)); });
    on(game_event::resetBgmFlag, [this](const kiln::EventCustom&) { currentTrack = 99; });
    on(game_event::noteBgmFlagChange,
       [this](const kiln::EventCustom& e) { noteOpen = game_event::boolPayload(e); });
    on(game_event::tutorialBgmFlagChange,
       [this](const kiln::EventCustom& e) { openingOpen = game_event::boolPayload(e); });
}

// The marks of the bottom menu.

namespace {

void addMark(kiln::Node& hud, const char* picture, kiln::Vec2 position, int tag) {
    auto mark = kiln::Sprite::create(picture);
    mark->setAnchorPoint({0, 0});
    mark->setPosition(position);
    hud.addChild(mark, 2, tag);
}

}  // namespace

void MainGame::menuMarkUkon() {
    if (bottomHud->getChildByTag(kUkonMarkTag)) {
        bottomHud->removeChildByTag(kUkonMarkTag);
    } else {
        addMark(*bottomHud, "mark.png", {120, 190}, kUkonMarkTag);
    }
}

void MainGame::menuMarkItemOn() {
    menuMarkItemOff();
    addMark(*bottomHud, "shop_new.png", {295, 190}, kItemMarkTag);
}

void MainGame::menuMarkItemOff() {
    bottomHud->removeChildByTag(kItemMarkTag);
}

void MainGame::menuMarkCollectionOn() {
    menuMarkCollectionOff();
    addMark(*bottomHud, "shop_new.png", {470, 190}, kCollectionMarkTag);
}

void MainGame::menuMarkCollectionOff() {
    bottomHud->removeChildByTag(kCollectionMarkTag);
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

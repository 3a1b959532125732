#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "engine/armature/armature.h"
#include "engine/base/value.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "game/factories/factory_popup.h"
#include "game/main/ad_pacing.h"
#include "game/main/belts.h"
#include "game/main/factory_floor.h"
#include "game/main/hud.h"
#include "game/main/invasion.h"
#include "game/main/item_effects.h"
#include "game/main/movie_bonus.h"
#include "game/main/production.h"
#include "game/main/progress_stage.h"
#include "game/main/stage_music.h"
#include "game/main/story_schedule.h"
#include "game/main/submarine.h"
#include "game/main/submarine_tap.h"
#include "game/ui/sound_effect.h"

namespace kiln {
class ScrollView;
}  // namespace kiln

class Screen;
class ScreenStack;

// The main play scene's layer: the scrolling factory floor with the production
// line on top, the head-up display over it, and the per-frame economy. Other
// screens open over it on its screen stack and report back through game events.
//
// It is put together from parts that each keep their own state: Production
// (the stock and the tick, the one way to change the stock), Belts (the
// sprites and belts that picture production), Invasion (the ukon's timers and
// visit), Hud (labels, bar, icons and marks), StorySchedule (the pending talk
// or note and the ending), MovieBonus, StageMusic, AdPacing (when the ads
// change), ProgressStage (the bar's kept stage), SubmarineTap (the tap's
// power and counts), Submarine (its button and tap target), FactoryFloor (the
// factories, their rate and boosters) and ItemEffects (what a bought item
// changes); the beam's nodes come from beam::fire and the space behind the
// stage is MainGameBackGround. This class builds them, routes the game events
// and the frame to them, and hands each the figures of the others; no part
// reaches into another.
//
// A first play is a guided game: the guide (Tutorial) gives the parts their
// first-play styles, hears of the player's moves through the Guide's hooks,
// decides which controls are live, and runs the frame itself through the
// parts, for a guided game runs none of its own.
class MainGame : public kiln::Layer {
public:
    // Where the scene and its sub-screens sit.
    static constexpr int kTag = 1;
    static constexpr int kStageTag = 1000;
    static constexpr int kHudTag = Hud::kTag;
    static constexpr int kProgressTimerTag = Hud::kProgressTimerTag;
    static constexpr int kProgressMarkerTag = Hud::kProgressMarkerTag;
    static constexpr int kBelt1Tag = Belts::kBelt1Tag;
    static constexpr int kUkonMarkTag = Hud::kUkonMarkTag;
    static constexpr int kItemMarkTag = Hud::kItemMarkTag;
    static constexpr int kCollectionMarkTag = Hud::kCollectionMarkTag;
    static constexpr int kCollectionTag = 701;  // the menu screens

    static constexpr int kUkonTag = Invasion::kUkonTag;
    static constexpr int kUkonBlinkTag = Invasion::kUkonBlinkTag;
    static constexpr int kShopTag = 702;
    static constexpr int kHistoryTag = 703;
    static constexpr int kNoteTag = 705;  // the story screens
    static constexpr int kTalkTag = 706;
    static constexpr int kScenarioTag = 99;
    static constexpr int kPopupBlockerTag = FactoryPopup::kTag;
    static constexpr int kPopupFrameTag = FactoryPopup::kFrameTag;
    static constexpr int kPopupCountLabelTag = FactoryPopup::kCountLabelTag;
    static constexpr int kPopupPriceLabelTag = FactoryPopup::kPriceLabelTag;
    static constexpr float kStageHeight = 2995;
    static constexpr const char* kMovieIconName = MovieBonus::kIconName;
    // Thresholds the progress bar runs through from empty to full.
    static constexpr int kProgressSteps = save::kProgressSteps;

    // What a guide gives a game it leads, and what it hears of.
    struct Guide {
        Belts::Style belts;
        Invasion::Style invasion;
        const char* popupSound = sound::kFactoryPopup;
        // The stage is up: which controls are live, what covers the others.
        std::function<void(MainGame& game)> staged;
        // Asked before a tap on the submarine counts; told once it has.
        std::function<bool()> allowTap;
        std::function<void()> tapped;
        // A factory unit was paid for; the purchase popup opened.
        std::function<void()> bought;
        std::function<void(kiln::Node& popup)> popupOpened;
        // The beam was fired at the ukon; it has played out.
        std::function<void()> beamFired;
        std::function<void()> repelled;
    };
    // The controls a guide turns on and off.
    enum class Control { Submarine, FirstBuyButton, Camera, BottomMenu };
    // The parts, as a guide drives them.
    struct Parts {
        Production& production;
        Belts& belts;
        Invasion& invasion;
        Hud& hud;
        StorySchedule& story;
    };

    static std::shared_ptr<kiln::Scene> createScene();
    static std::shared_ptr<MainGame> create();
    static std::shared_ptr<MainGame> create(Guide guide);
    // The scene's main game: its layer, or the game a guide holds in it.
    static MainGame* of(kiln::Scene& scene);

    MainGame();
    ~MainGame() override;

    bool init() override;
    bool init(Guide firstPlay);
    void makeStage();
    void update(float dt) override;
    void ProgressCheck(float dt);

    // Tapping and the production line.
    void onTouchSubMarin();
    void productChinsuko(int power);
    void beltOn(int count, int type, int randomX);
    void overFlowChinsuko(int count);
    void beltConvayor1(int mode);
    void beltConvayor2(int mode);
    void beltConvayor3(int mode);
    void beltConvayor4(int mode);

    // The bottom menu's marks.
    void menuMarkUkon();
    void menuMarkItemOn();
    void menuMarkItemOff();
    void menuMarkCollectionOn();
    void menuMarkCollectionOff();
    void menuBottonSoundEffect();

    void showAd();
    void hideAd();
    void StoryIconPushed();
    void TalkIconPushed();

    // The rewarded-movie bonus: the floating icon, the question, the grant.
    void AdMovieIconDisp() { movieBonus.showIcon(); }
    void AdMoviePlayConfirm() { movieBonus.askToPlay(); }
    void AdMovieIncentiveGrant() { movieBonus.grant(production); }
    bool isMovieAsked() const { return movieBonus.isAsked(); }
    bool isStoryOpen() const { return storyOpen; }
    float getMovieIconDelay() const { return movieBonus.iconDelay(); }

    // The factory purchase popup for kind index.
    void openFactoryPopup(double price, int index);

    kiln::Node* getStory_icon() const { return hud.storyIcon(); }
    kiln::Node* getTalk_icon() const { return hud.talkIcon(); }
    kiln::Node* getStory_newicon() const { return hud.newMark(); }
    void setStory_icon(std::shared_ptr<kiln::Node> node) { hud.setStoryIcon(std::move(node)); }
    void setTalk_icon(std::shared_ptr<kiln::Node> node) { hud.setTalkIcon(std::move(node)); }
    void setStory_newicon(std::shared_ptr<kiln::Node> node) { hud.setNewMark(std::move(node)); }

    // Everything open over the stage.
    ScreenStack& getScreens() const { return *screens; }

    // Read by tests and by the screens laid over the stage.
    double getStock() const { return Production::stock(); }
    const Production& getProduction() const { return production; }
    kiln::ScrollView* getStage() const { return stage.get(); }
    const std::vector<std::shared_ptr<Factory>>& getFactories() const { return floor.all(); }
    int getPendingTalk() const { return story.pendingTalk(); }
    int getPendingNote() const { return story.pendingNote(); }
    int getBeltThrottle() const { return belts.throttle(); }
    bool isBelt1Waiting() const { return belts.isBelt1Waiting(); }
    int getInterstitialCounter() const { return adPacing.interstitialCounter(); }

    // For a guide.
    Parts parts() { return {production, belts, invasion, hud, story}; }
    void setLive(Control control, bool live);
    // The labels, the record and the rate; the music for the moment.
    void settleTick();
    void musicCheck();
    void setTalkMusic(bool on, int kind) { music.setTalk(on, kind); }
    // Hears no more game events, touches or keys: its scene is being left.
    void leave();

private:
    // Pays from the stock, as the factory popup asks; false when it is short.
    bool payFromStock(double price);
    // The beam fired at a tapped ukon, and its end.
    void animationChinsuho();
    void deleteUkon(kiln::Armature* armature, kiln::Armature::MovementEventType movementType,
                    const std::string& movementId);
    // Story screens.
    void openOpeningScenario();
    std::shared_ptr<Screen> makeStoryHistory();
    void openStoryNote(int note);
    void openStoryTalk(int talk);
    void openEndingScene();
    // Extras: settings, camera, store review.
    void openSettings();
    void onCameraButton();
    // Captures the screen; the share panel opens over a saved capture.
    void captureForSharePanel();
    void openSharePanel(const std::string& screenshot);
    void showStoreReviewAlert();

    void registerListeners();
    void registerSharedListeners();

    void productionTick();
    void checkEnding();

    void onHomeButton();
    void onShopButton();
    void onCollectionButton();
    void onStoryButton();
    void toggleMenuScreen(int tag, const std::function<std::shared_ptr<Screen>()>& make);

    std::optional<Guide> guide;
    Production production;
    Belts belts;
    Invasion invasion;
    Hud hud;
    StorySchedule story;
    MovieBonus movieBonus;
    StageMusic music;
    ProgressStage progress;
    AdPacing adPacing;
    SubmarineTap tap;
    Submarine submarine;
    FactoryFloor floor;
    ItemEffects items;

    // A talk, a note or a movie is open: production and invasions wait.
    bool storyOpen = false;

    // Frame counters and timers.
    int productionCounter = 0;
    int musicCounter = 0;
    int endingCounter = 0;

    std::shared_ptr<kiln::ScrollView> stage;

    std::shared_ptr<ScreenStack> screens;
    std::vector<kiln::ListenerId> listeners;
};

#pragma once

#include <array>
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
#include "game/main/production.h"

namespace kiln {
class Label;
class Menu;
class ProgressTimer;
class ScrollView;
class Sprite;
class SpriteBatch;
class Texture;
}  // namespace kiln

class Factory;
class Screen;
class ScreenStack;
class UkonRecord;

// The main play scene's layer: the scrolling factory floor with the production
// line on top, the head-up display over it, and the per-frame economy. Other
// screens open over it on its screen stack and report back through game events.
class MainGame : public kiln::Layer {
public:
    // Where the scene and its sub-screens sit.
    static constexpr int kTag = 1;
    static constexpr int kStageTag = 1000;
    static constexpr int kHudTag = 1001;
    static constexpr int kProgressTimerTag = 29000;
    static constexpr int kProgressMarkerTag = 39512;
    static constexpr int kBelt1Tag = 401;
    static constexpr int kUkonMarkTag = 10002;
    static constexpr int kItemMarkTag = 10003;
    static constexpr int kCollectionMarkTag = 10004;
    static constexpr int kCollectionTag = 701;  // the menu screens

    static constexpr int kUkonTag = 937481;
    static constexpr int kUkonBlinkTag = 937482;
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
    static constexpr char kMovieIconName[] = "AdMovieIcon";
    // Thresholds the progress bar runs through from empty to full.
    static constexpr int kProgressSteps = save::kProgressSteps;

    static std::shared_ptr<kiln::Scene> createScene();
    static std::shared_ptr<MainGame> create();

    MainGame();
    ~MainGame() override;

    bool init() override;
    virtual void makeStage();
    void update(float dt) override;
    void ProgressCheck(float dt);

    // Tapping and the production line.
    virtual void onTouchSubMarin();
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
    void AdMovieIconDisp();
    void AdMoviePlayConfirm();
    void AdMovieIncentiveGrant();
    bool isMovieAsked() const { return movieAsked; }
    bool isStoryOpen() const { return storyOpen; }
    float getMovieIconDelay() const { return movieIconDelay; }

    // The factory purchase popup for kind index.
    virtual void openFactoryPopup(double price, int index);

    kiln::Node* getStory_icon() const { return storyIcon.get(); }
    kiln::Node* getTalk_icon() const { return talkIcon.get(); }
    kiln::Node* getStory_newicon() const { return storyNewIcon.get(); }
    void setStory_icon(std::shared_ptr<kiln::Node> node) { storyIcon = std::move(node); }
    void setTalk_icon(std::shared_ptr<kiln::Node> node) { talkIcon = std::move(node); }
    void setStory_newicon(std::shared_ptr<kiln::Node> node) { storyNewIcon = std::move(node); }

    // Everything open over the stage.
    ScreenStack& getScreens() const { return *screens; }

    // Read by tests and by the screens laid over the stage.
    double getStock() const { return Production::stock(); }
    const Production& getProduction() const { return production; }
    kiln::ScrollView* getStage() const { return stage.get(); }
    const std::vector<std::shared_ptr<Factory>>& getFactories() const { return factories; }
    int getPendingTalk() const { return pendingTalk; }
    int getPendingNote() const { return pendingNote; }
    int getBeltThrottle() const { return beltThrottle; }
    bool isBelt1Waiting() const { return belt1Waiting; }
    int getInterstitialCounter() const { return interstitialCounter; }

protected:
    // What the guided first play changes of the scene (Tutorial sets them).
    struct Variant {
        bool tutorial = false;
        // Sprites laid on each belt at the start, once the rate reaches its threshold.
        int beltPrefill = 30;
        std::array<double, 4> prefillRates{100000, 1e8, 1e10, 1e11};
        float damageLabelY = 2665;
        // Invasions come on their timer and leave when their time is up.
        bool timedInvasions = true;
        // The tap throws one sprite per chinsuko, not a few for the big tap powers.
        bool spritePerChinsuko = false;
        // Unset: belt 1 stops half-way until belt 2 comes. Set: it slides all
        // the way in as the other belts do, fading in over so many seconds.
        std::optional<float> belt1FadeIn;
    };
    Variant variant;

    // Pays from the stock, as the factory popup asks; false when it is short.
    bool payFromStock(double price);
    // What a bought item changes.
    void onBuyItem(const kiln::ValueMap& item);
    // Invasions.
    void invasionFrame(float dt);
    void startInvasion();
    void setupInvasionTimers();
    void onFormationUkonEvent();
    bool isInvasionTimerArmed() const;
    void formationUkon();
    void spriteCountDown();
    void timeUpUkon();
    virtual void animationChinsuho();
    virtual void deleteUkon(kiln::Armature* armature,
                            kiln::Armature::MovementEventType movementType,
                            const std::string& movementId);
    void addUkonSprite(const std::string& picture, float x, int tag, const std::string& name);
    void fadeOutUkonSprites();
    void endInvasion();
    void blinkUkon();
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

    virtual void registerListeners();
    void registerSharedListeners();
    void onMovieClosed();
    void buildHud(float width);
    void buildProductionLine();
    void prefillBelts();
    void loadProgressThresholds();

    void productionTick();
    void settleTick();
    void runStorySchedule();
    void feedBelts();
    void refreshLabels();
    void musicCheck();
    void startMusic(const char* file, int track);
    void checkEnding();
    double progressPercent() const;
    void setProgress(double percent);

    void onHomeButton();
    void onShopButton();
    void onCollectionButton();
    void onStoryButton();
    void toggleMenuScreen(int tag, const std::function<std::shared_ptr<Screen>()>& make);
    void paceInterstitial();

    std::shared_ptr<kiln::Sprite> makeChinsuko(int texture) const;
    std::shared_ptr<kiln::Sprite> makeBelt(int belt, float x);
    void buildBelt(int belt, int mode);
    void bob(kiln::Node& belt, float step) const;
    void arrive(kiln::Node& belt, float fadeSeconds, float moveSeconds) const;

    // The one owner of the stock, the rate and the tick's fraction.
    Production production;
    int storyCounter = 0;
    int pendingTalk = 0;
    int pendingNote = 0;
    int round = 1;
    bool endingPending = false;
    bool endingSeen = false;
    bool endingStarted = false;
    bool storyOpen = false;

    // Music.
    int currentTrack = 99;
    bool talkOpen = false;
    int talkMusicKind = 0;
    bool noteOpen = false;
    bool openingOpen = false;
    bool invasionMusic = false;

    // Invasions: waiting while armed, then invading until the ukon leaves or
    // the beam it was tapped for completes.
    bool invasionArmed = true;
    bool invading = false;
    bool tapArmed = false;
    float invasionTimer = 0;
    float invasionInterval = 45;
    float countDownTimer = 0;
    float timeUpTimer = 0;
    float blinkTimer = 0;
    std::shared_ptr<UkonRecord> ukon;

    // Frame counters and timers.
    int productionCounter = 0;
    int musicCounter = 0;
    int endingCounter = 0;
    float overlayAdTimer = 0;
    float movieIconTimer = 0;
    float movieIconDelay = 0;
    // A movie was asked for and its grant has not come; whether it rewarded.
    bool movieAsked = false;
    bool movieRewarded = false;
    int interstitialCounter = 0;

    // Belts.
    int tapPower = 1;
    std::array<bool, 4> beltBuilt{};
    bool belt1Waiting = false;
    std::array<std::shared_ptr<kiln::Sprite>, 4> belts;
    int beltThrottle = 0;
    int beltSkipCounter = 0;
    float beltTimer2 = 5;
    float beltTimer3 = 10;
    float beltTimer4 = 15;
    int overflowCounter = 0;

    std::vector<double> progressThresholds;
    std::vector<std::shared_ptr<Factory>> factories;

    std::shared_ptr<kiln::ScrollView> stage;
    std::shared_ptr<kiln::Node> topHud;
    std::shared_ptr<kiln::Node> bottomHud;
    std::shared_ptr<kiln::Label> stockLabel;
    std::shared_ptr<kiln::Label> rateLabel;
    std::shared_ptr<kiln::ProgressTimer> progressTimer;
    std::shared_ptr<kiln::Sprite> progressMarker;
    std::shared_ptr<kiln::Node> storyIcon;
    std::shared_ptr<kiln::Node> talkIcon;
    std::shared_ptr<kiln::Node> storyNewIcon;
    std::array<std::shared_ptr<kiln::SpriteBatch>, 4> chinsukoBatches;

    std::shared_ptr<ScreenStack> screens;
    std::vector<kiln::ListenerId> listeners;
};

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "engine/armature/armature.h"
#include "engine/base/value.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "game/factories/factory_popup.h"
#include "game/main/belts.h"
#include "game/main/invasion.h"
#include "game/main/production.h"

namespace kiln {
class Label;
class Menu;
class ProgressTimer;
class ScrollView;
class Sprite;
class Texture;
}  // namespace kiln

class Factory;
class Screen;
class ScreenStack;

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
    static constexpr int kBelt1Tag = Belts::kBelt1Tag;
    static constexpr int kUkonMarkTag = 10002;
    static constexpr int kItemMarkTag = 10003;
    static constexpr int kCollectionMarkTag = 10004;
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
    int getBeltThrottle() const { return belts.throttle(); }
    bool isBelt1Waiting() const { return belts.isBelt1Waiting(); }
    int getInterstitialCounter() const { return interstitialCounter; }

protected:
    // The guided first play (Tutorial sets it).
    bool firstPlay = false;

    // Pays from the stock, as the factory popup asks; false when it is short.
    bool payFromStock(double price);
    // What a bought item changes.
    void onBuyItem(const kiln::ValueMap& item);
    // The beam fired at a tapped ukon, and its end.
    virtual void animationChinsuho();
    virtual void deleteUkon(kiln::Armature* armature,
                            kiln::Armature::MovementEventType movementType,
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

    virtual void registerListeners();
    void registerSharedListeners();
    void onMovieClosed();
    void buildHud(float width);
    void buildProductionLine();
    void loadProgressThresholds();

    void productionTick();
    void settleTick();
    void runStorySchedule();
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

    Invasion invasion;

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

    int tapPower = 1;
    Belts belts;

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

    std::shared_ptr<ScreenStack> screens;
    std::vector<kiln::ListenerId> listeners;
};

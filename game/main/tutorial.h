#pragma once

#include <memory>
#include <vector>

#include "engine/event/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "game/main/main_game.h"

namespace kiln {
class Sprite;
}  // namespace kiln

// The scene's layer in a first play: a guide that leads the player through a
// main game it holds, with every control but one dead at each of five steps
// and a blinking arrow pointing at the live one. It gives the game its
// first-play styles, hears of the taps, the purchase and the repelled ukon,
// and runs the game's frame. The step is "tutorialConditions"; after the last
// it hands over to the main game.
class Tutorial : public kiln::Layer {
public:
    static constexpr int kArrowTag = 400;
    static constexpr int kArrowZOrder = 101;
    static constexpr int kLastSubmarineTap = 15;
    static constexpr float kInvasionDelay = 3;
    static constexpr double kProgressGoal = 7.0e15;
    // Where the "tap" label stands: over the arrow, or to its left where over
    // it would leave the screen or cover a control.
    enum class LabelSide { Above, Left };

    static std::shared_ptr<kiln::Scene> createScene();
    static std::shared_ptr<Tutorial> create();

    ~Tutorial() override;

    bool init() override;
    void update(float dt) override;

    void MakeTutorialArrow();
    void TutorialConditionsCheck();
    void TutorialConditionsFlagUp();
    void formationUkonScheduleOnce(float dt);

    // The game it leads.
    MainGame& game() const { return *game_; }
    kiln::Sprite* getTutorial_arrow() const { return arrow.get(); }
    int getStep() const { return step; }
    bool isHandedOver() const { return handedOver; }

private:
    MainGame::Guide makeGuide();
    void coverControls(MainGame& game);
    void setUpStep();
    void placeArrow(kiln::Node& parent, kiln::Vec2 position, float rotation, LabelSide side);
    bool allowsTap();
    void onTapped();
    void onBought();
    void onPopupOpened(kiln::Node& popup);
    void onTalkClosed();
    void tutorialTick();
    void tutorialBelts();
    void tutorialMusic();
    void stopListening();
    void handOver();

    std::shared_ptr<MainGame> game_;
    std::vector<kiln::ListenerId> listeners;
    std::shared_ptr<kiln::Sprite> arrow;
    int step = 0;
    bool stepBusy = false;
    bool handedOver = false;
    int submarineTaps = 0;
    int tickCounter = 0;
};

#pragma once

#include <memory>

#include "engine/scene/scene.h"

namespace kiln {
class Sprite;
}

// The first scene: a splash, the title art, then tap to start or, once the
// first round's ending has been seen, continue or a second round behind a
// two-step confirmation.
class TitleScene : public kiln::Layer {
public:
    static constexpr float kSplashSeconds = 3;
    static constexpr float kJingleDelay = 2;
    static constexpr float kFadeSeconds = 1;

    static std::shared_ptr<kiln::Scene> createScene();
    static std::shared_ptr<TitleScene> create();

    bool init() override;
    void se(float dt);
    void SoundEffect();
    void ConfirmDialogCreate();

    kiln::Sprite* getDialog() const { return dialog.get(); }
    void setDialog(std::shared_ptr<kiln::Sprite> sprite) { dialog = std::move(sprite); }
    int getConfirmStep() const { return confirmStep; }

private:
    bool inputIgnored() const;
    void addRoundTwoButtons();
    void addTapToStart();
    void onTapToStart();
    void onYes();
    void closeDialog(bool withSound);
    void setTitleButtonsEnabled(bool enabled);
    void leaveFor(std::shared_ptr<kiln::Scene> next);

    std::shared_ptr<kiln::Sprite> dialog;
    int confirmStep = 0;
    bool leaving = false;
};

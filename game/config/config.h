#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/screens/screen.h"

namespace kiln {
class Button;
class Sprite;
}  // namespace kiln

// The settings panel over the running scene: music, sound effects and
// notifications, each written as soon as it is pressed; the help pages; the
// licence text; and the close.
class config : public Screen {
public:
    static constexpr float kLicenceViewWidth = 600;
    static constexpr int kLicenceViewHeight = 460;
    static constexpr float kLicenceInnerHeight = 10700;
    static constexpr float kLicenceLineStep = 31;
    static constexpr float kLicenceFontSize = 27;

    static std::shared_ptr<config> create();
    config();
    bool init() override;
    void back() override;

    void bgmControl();
    void seControl();
    void pushControl();
    void helpControl();
    void buttonSpriteClose();
    void buttonSpriteLicense();

    kiln::Sprite* getBackGround() const { return backGround.get(); }
    void setBackGround(std::shared_ptr<kiln::Sprite> sprite) { backGround = std::move(sprite); }

private:
    enum Toggle { kMusic, kEffects, kNotifications };
    void buildToggle(Toggle toggle);
    void pressToggle(Toggle toggle, bool on);
    void closePanel();
    std::shared_ptr<kiln::Button> addCloseButton(kiln::Node& parent, float x, float y);
    void showLicence();
    static std::vector<std::string> licenceRows();

    std::shared_ptr<kiln::Sprite> backGround;
};

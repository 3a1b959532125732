/*
 * Puts the settings panel together from child nodes of one background sprite and handles their
 * presses. Each toggle button is drawn from its save key: a press writes and flushes the opposite
 * value, then rebuilds the button from the store, so the picture follows the saved state. The
 * licence button hides the settings and lays a dialog with scrolling text over them, measured and
 * wrapped when it is opened. Both close buttons and the back action leave through closePanel.
 */
#include "game/config/config.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "core/game_events.h"
#include "core/save_data.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/io/files.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/scenario/scenario.h"
#include "game/ui/look.h"
#include "game/ui/sound_effect.h"
#include "game/ui/wrapped_lines.h"
#include "platform/ad_manager.h"

namespace {

struct ToggleLook {
    const SaveKey<bool>* key;
    float y;
    const char* onName;
    const char* offName;
};

// Indexed by the Toggle enum, so the rows must keep its order: music, effects, notifications. A
// row out of place would make a button write another setting's key.
const std::array<ToggleLook, 3> kToggles{{
    {&save::bgmOn, 575, "bgmOn", "bgmOff"},
    {&save::seOn, 475, "seOn", "seOff"},
    {&save::localNotificationFlg, 370, "pushOn", "pushOff"},
}};

constexpr float kToggleX = 390;
constexpr int kControlZOrder = 2;
constexpr int kCloseZOrder = 3;
constexpr int kLicenceZOrder = 800;
constexpr char kLicenceFile[] = "License/LICENSE-2.0.txt";
// From the container's top down to the first row's bottom edge.
constexpr float kLicenceTopMargin = 36;

}  // namespace

std::shared_ptr<config> config::create() {
    return kiln::makeNode<config>();
}

// A plain modal panel: the stage plays on under it and the overlay ad stays.
config::config() {
    place = {zorder::kStoryScreen, -1};
    policy.hidesAds = false;
    policy.closeSound = sound::kPopout;
}

bool config::init() {
    if (!Screen::init()) {
        return false;
    }
    setName("config");
    auto panel = kiln::Sprite::create("config/config.png");
    panel->setName("backGround");
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(360, 650);
    addChild(panel);
    // Must come before the control builders below, since they add their buttons to backGround.
    setBackGround(panel);
    playSoundEffect(sound::kBuy);

    bgmControl();
    seControl();
    pushControl();
    helpControl();
    buttonSpriteClose();
    buttonSpriteLicense();
    return true;
}

void config::bgmControl() {
    buildToggle(kMusic);
}

void config::seControl() {
    buildToggle(kEffects);
}

void config::pushControl() {
    buildToggle(kNotifications);
}

// Exactly one button shows the key as it is now.
void config::buildToggle(Toggle toggle) {
    const ToggleLook& look = kToggles[toggle];
    const bool on = save::read(*look.key);
    // Removes the button of the opposite state, if a press has just made it out of date. Music
    // going from on to off, for example, now reads false, so "bgmOn" is removed and "bgmOff" is
    // added in its place.
    backGround->removeChildByName(on ? look.offName : look.onName);
    auto button = kiln::Button::create(on ? "config/on.png" : "config/off.png");
    button->setName(on ? look.onName : look.offName);
    button->setPosition(kToggleX, look.y);
    // The listener carries the state the button was drawn with and asks for its opposite. That
    // stays right because a press replaces the button, and the new one captures the new state.
    button->addClickEventListener([this, toggle, on](kiln::Node*) { pressToggle(toggle, !on); });
    backGround->addChild(button, kControlZOrder);
}

void config::pressToggle(Toggle toggle, bool on) {
    // The write has to precede buildToggle, which takes the state from the store and not from the
    // argument. It also precedes the sound, so a change to the effects setting already counts for
    // it.
    save::write(*kToggles[toggle].key, on);
    save::flush();
    buildToggle(toggle);
    // Effects confirm only when they have just come on.
    playSoundEffect(sound::kBuy);
    if (toggle == kMusic && on) {
        game_event::send(game_event::resetBgmFlag);
    }
}

void config::helpControl() {
    auto help = kiln::Button::create("config/help.png");
    help->setName("help");
    help->setPosition(kToggleX, 270);
    help->addClickEventListener([this](kiln::Node*) {
        playSoundEffect(sound::kMenuButton);
        openOver(Scenario::createHelp());
    });
    backGround->addChild(help, kControlZOrder);
}

// The one close button shared by the settings and the licence dialog: it differs only in parent
// and place. It is returned so that the caller can give it its own name.
std::shared_ptr<kiln::Button> config::addCloseButton(kiln::Node& parent, float x, float y) {
    auto close = kiln::Button::create("config/closeButton.png");
    close->setAnchorPoint({0.5f, 0.5f});
    close->setPosition(x, y);
    close->addClickEventListener([this](kiln::Node*) { closePanel(); });
    parent.addChild(close, kCloseZOrder);
    return close;
}

void config::buttonSpriteClose() {
    addCloseButton(*backGround, 260, 60)->setName("closeButton");
}

void config::buttonSpriteLicense() {
    auto licence = kiln::Button::create("config/help.png");
    licence->setName("license");
    licence->setAnchorPoint({0.5f, 0.5f});
    licence->setPosition(kToggleX, 160);
    licence->addClickEventListener([this](kiln::Node*) { showLicence(); });
    backGround->addChild(licence, kCloseZOrder);
}

// There is no way back to the settings from here: the close closes the panel.
void config::showLicence() {
    playSoundEffect(sound::kMenuButton);
    // The settings are hidden, not removed, so backGround stays valid while the dialog is shown.
    // The dialog is therefore added to the screen itself; as a child of backGround it would be
    // hidden too.
    backGround->setVisible(false);

    const kiln::Size visible = kiln::Engine::get().director().getVisibleSize();
    auto dialog = kiln::Sprite::create("Round2/TitleDialog.png");
    dialog->setName("Dialog");
    dialog->setPosition(visible.width / 2, visible.height / 2);
    addChild(dialog);
    const kiln::Size size = dialog->getContentSize();
    addCloseButton(*dialog, size.width / 2, 60)->setName("licenseCloseButton");

    const std::vector<std::string> rows = licenceRows();
    // The text's first row stands as far below the top as it always has; a
    // text longer than the usual container makes it taller, so none is lost.
    const float innerHeight =
        std::max(kLicenceInnerHeight,
                 kLicenceTopMargin + kLicenceLineStep * static_cast<float>(rows.size()));
    // Up to 344 rows fit the usual height, as 36 + 31 x 344 is exactly 10700; the first row then
    // stands at 10664. With 345 rows the container grows to 10731 and the first row moves to
    // 10695, which leaves the last row at 31 again.
    const float topRow = innerHeight - kLicenceTopMargin;

    auto licenceScrollView = kiln::ScrollView::create();
    licenceScrollView->setName("licenseScroll");
    licenceScrollView->setAnchorPoint({0, 1});
    // The anchor is the view's top left corner, so this hangs it 20 points in from the dialog's
    // left edge and 20 below its top.
    licenceScrollView->setPosition(20, size.height - 20);
    licenceScrollView->setContentSize({kLicenceViewWidth, static_cast<float>(kLicenceViewHeight)});
    licenceScrollView->setInnerContainerSize({kLicenceViewWidth, innerHeight});
    dialog->addChild(licenceScrollView, kLicenceZOrder);

    auto licenceContent = kiln::LayerColor::create({0, 0, 0, 0}, kLicenceViewWidth, innerHeight);
    licenceContent->setAnchorPoint({0, 0});
    licenceScrollView->addChild(licenceContent);

    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto label = kiln::Label::createWithTTF(rows[i], font::kStory, kLicenceFontSize);
        label->setTextColor({255, 255, 255, 255});
        label->setAnchorPoint({0, 0});
        // Rows run downwards from topRow, one step each: row 2 of a text of usual length stands at
        // 10664 - 62 = 10602.
        label->setPosition(0, topRow - kLicenceLineStep * static_cast<float>(i));
        licenceContent->addChild(label);
    }
    // The text starts at the high end of the container, so the view has to be moved there for
    // reading to begin at the first row.
    licenceScrollView->jumpToTop();
}

// The licence text paragraph by paragraph, wrapped to the view's width. An
// empty line keeps its row.
std::vector<std::string> config::licenceRows() {
    std::optional<std::string> whole = kiln::Engine::get().files().getStringFromFile(kLicenceFile);
    if (!whole) {
        kiln::logLine(std::string(kLicenceFile) + " cannot be read; the licence view stays empty");
    }
    // Never added to the scene; it only measures. It must use the same font and size as the labels
    // in showLicence, or rows would be wrapped to widths other than those drawn.
    auto probe = kiln::Label::createWithTTF("", font::kStory, kLicenceFontSize);
    const TextWidth widthOf = [&probe](const std::string& text) {
        probe->setString(text);
        return probe->getContentSize().width;
    };
    std::vector<std::string> lines;
    // An unreadable file becomes an empty text, which yields no lines, so the panel still opens
    // after the log entry above.
    std::istringstream text(whole.value_or(""));
    for (std::string line; std::getline(text, line);) {
        lines.push_back(std::move(line));
    }
    return wrapParagraphs(lines, kLicenceViewWidth, widthOf);
}

void config::closePanel() {
    // Shared by the back action and both close buttons, so each way out shows the overlay ad
    // before the panel closes.
    AdManager::GetInstance().ShowOverlayAd();
    close();
}

void config::back() {
    closePanel();
}

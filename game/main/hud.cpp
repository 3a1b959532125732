/*
 * Builds the main scene's fixed controls and figures and keeps hold of the parts that change
 * later. The figures hang from a top node and the menu buttons from a bottom node, while settings,
 * camera and story icons lie on the scene itself; the progress bar goes on the scrolling stage.
 * build has to come first, and addProgressBar before any setProgress, since the setters use the
 * kept nodes without checking them. Taps are handed to the caller's actions.
 */
#include "game/main/hud.h"

#include <cmath>

#include "core/format.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/ui/look.h"
#include "texts/texts.h"

namespace {

std::shared_ptr<kiln::Button> makeButton(const char* picture, const char* name, kiln::Vec2 anchor,
                                         kiln::Vec2 position, std::function<void()> action) {
    auto button = kiln::Button::create(picture);
    button->setName(name);
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    // The button keeps its own copy of the action, so the caller's Actions need not outlive build;
    // an empty action would throw when tapped.
    button->addClickEventListener([action = std::move(action)](kiln::Node*) { action(); });
    return button;
}

// A one-item menu in the top right corner, hidden until the story schedule shows it.
std::shared_ptr<kiln::Menu> makeStoryIcon(const char* picture, const char* name,
                                          std::function<void()> action) {
    auto item = kiln::MenuItem::createWithImages(
        picture, picture, [action = std::move(action)](kiln::Node*) { action(); });
    item->setAnchorPoint({1, 1});
    item->setName(name);
    auto menu = kiln::Menu::create({item});
    // The talk and note icons share this spot, so showing both at once makes them overlap.
    menu->setPosition(720, 1060);
    menu->setVisible(false);
    return menu;
}

void addMark(kiln::Node& hud, const char* picture, kiln::Vec2 position, int tag) {
    auto mark = kiln::Sprite::create(picture);
    mark->setAnchorPoint({0, 0});
    mark->setPosition(position);
    // Above the menu buttons, which are added without a z of their own. Each mark sits 115 to the
    // right of its button's left edge: home 5 and 120, shop 180 and 295, collection 355 and 470.
    hud.addChild(mark, 2, tag);
}

}  // namespace

void Hud::build(kiln::Node& scene, float width, const Actions& actions) {
    topHud = kiln::Node::create();
    topHud->setAnchorPoint({0, 1});
    // The top edge of the screen layout: children of topHud use y values of 0 and below, so -46
    // lies at 1234.
    topHud->setPosition(0, 1280);
    scene.addChild(topHud, 100, kTag);

    bottomHud = kiln::Node::create();
    bottomHud->setAnchorPoint({0, 0});
    bottomHud->setPosition(0, 0);
    scene.addChild(bottomHud, 20, kTag);

    auto settings = makeButton("config/configIcon.png", "settingsButton", {1, 1}, {600, 1160},
                               actions.settings);
    scene.addChild(settings, 5);
    // Kept because setCameraLive(false) takes the listener off the button, and making it live
    // again needs the action once more.
    cameraAction = actions.camera;
    cameraButton =
        makeButton("camera_icon.png", "cameraButton", {1, 1}, {710, 1165}, actions.camera);
    cameraButton->setScale(0.95f);
    scene.addChild(cameraButton, 5);

    noteIcon = makeStoryIcon("story_icon.png", "storyIcon", actions.storyIcon);
    scene.addChild(noteIcon, 5);
    talk = makeStoryIcon("talk_icon.png", "talkIcon", actions.talkIcon);
    scene.addChild(talk, 5);
    newIcon = kiln::Sprite::create("shop_new.png");
    newIcon->setPosition(620, 1060);
    newIcon->setScale(0.8f);
    newIcon->setVisible(false);
    scene.addChild(newIcon, 5);

    buildBars(width, actions);
}

void Hud::buildBars(float width, const Actions& actions) {
    auto gray = kiln::Sprite::create("bg_gray.png");
    gray->setAnchorPoint({0.5f, 1});
    gray->setPosition(width / 2, 0);
    gray->setScale(1.122f);
    topHud->addChild(gray, 5, 5);

    stockLabel =
        kiln::Label::createWithTTF("0" + std::string(texts().chinsukoUnit), font::kBold, 28);
    stockLabel->setName("stockLabel");
    stockLabel->setAnchorPoint({0.5f, 1});
    stockLabel->setPosition(width / 2, -1);
    topHud->addChild(stockLabel, 5, 5);

    rateLabel = kiln::Label::createWithTTF("0.0" + std::string(texts().perSecond), font::kBold, 23);
    rateLabel->setName("productRateLabel");
    rateLabel->setAnchorPoint({0.5f, 1});
    rateLabel->setPosition(width / 2, -46);
    topHud->addChild(rateLabel, 5, 5);

    auto support = kiln::Sprite::create("bottomUIsupport.png");
    support->setAnchorPoint({0, 0});
    bottomHud->addChild(support);

    bottomHud->addChild(
        makeButton("icon_bg_home.png", "homeButton", {0, 0}, {5, 120}, actions.home));
    bottomHud->addChild(
        makeButton("icon_bg_shop.png", "shopButton", {0, 0}, {180, 120}, actions.shop));
    bottomHud->addChild(makeButton("icon_bg_collection.png", "collectionButton", {0, 0}, {355, 120},
                                   actions.collection));
    bottomHud->addChild(
        makeButton("icon_bg_story.png", "storyButton", {0, 0}, {530, 120}, actions.story));
}

void Hud::setCameraLive(bool live) {
    cameraButton->setTouchEnabled(live);
    cameraButton->addClickEventListener(
        live ? kiln::Button::ClickCallback([action = cameraAction](kiln::Node*) { action(); })
             : nullptr);
}

void Hud::setBottomMenuLive(bool live) {
    // These names have to match the ones given in buildBars; a name that is not found is skipped
    // silently, and that button would keep its state.
    for (const char* name : {"homeButton", "shopButton", "collectionButton", "storyButton"}) {
        if (auto* button = bottomHud->getChildByName<kiln::Button>(name)) {
            button->setTouchEnabled(live);
        }
    }
}

void Hud::addProgressBar(kiln::ScrollView& stage) {
    auto frame = kiln::Sprite::create("progressBar/progressBar.png");
    frame->setAnchorPoint({0, 1});
    frame->setPosition(0, 2380);
    stage.addChild(frame, 10);

    progressTimer = kiln::ProgressTimer::create(kiln::Sprite::create("progressBar/loadingbar.png"));
    progressTimer->setAnchorPoint({1, 0});
    progressTimer->setPosition(0, 2345);
    // The bar changes in width only and fills from its left edge; the half turn below makes that
    // the right edge, so on the stage it grows leftwards, the way the marker travels.
    progressTimer->setMidpoint({0, 1});
    progressTimer->setBarChangeRate({1, 0});
    progressTimer->setRotation(180);
    stage.addChild(progressTimer, 11, kProgressTimerTag);

    progressMarker = kiln::Sprite::create("progressBar/shinko_submarine.png");
    progressMarker->setName("progressMarker");
    progressMarker->setAnchorPoint({1, 0});
    progressMarker->setPosition(720, 2320);
    stage.addChild(progressMarker, 11, kProgressMarkerTag);
}

void Hud::showFigures(double stock, double rate) {
    stockLabel->setString(format::formatNumber(stock) + std::string(texts().chinsukoUnit));
    rateLabel->setString(format::formatNumberDotOne(rate) + std::string(texts().perSecond));
}

void Hud::setProgress(double percent) {
    // The marker moves left as the percentage grows: 740 at 0, 380 at 50 and 20 at 100. Truncating
    // keeps it on whole units, so 33.3 gives 500 rather than 500.24.
    setProgress(percent, std::trunc(720 - percent * 720 / 100 + 20));
}

void Hud::setProgress(double percent, float markerX) {
    progressTimer->setPercentage(static_cast<float>(percent));
    progressMarker->setPositionX(markerX);
}

void Hud::toggleUkonMark() {
    // A true toggle, unlike the two marks below: calling it twice leaves things as they were, so
    // call it only when the state really changes.
    if (bottomHud->getChildByTag(kUkonMarkTag)) {
        bottomHud->removeChildByTag(kUkonMarkTag);
    } else {
        addMark(*bottomHud, "mark.png", {120, 190}, kUkonMarkTag);
    }
}

void Hud::setItemMark(bool shown) {
    // Removed first in either case, so repeated calls with true never stack marks.
    bottomHud->removeChildByTag(kItemMarkTag);
    if (shown) {
        addMark(*bottomHud, "shop_new.png", {295, 190}, kItemMarkTag);
    }
}

void Hud::setCollectionMark(bool shown) {
    bottomHud->removeChildByTag(kCollectionMarkTag);
    if (shown) {
        addMark(*bottomHud, "shop_new.png", {470, 190}, kCollectionMarkTag);
    }
}

void Hud::offerStory(bool talkShown, bool noteShown) {
    // Leaves the new mark as it was; refreshNewMark has to follow this and the two hide methods to
    // bring it in line.
    talk->setVisible(talkShown);
    noteIcon->setVisible(noteShown);
}

void Hud::hideTalkIcon() {
    talk->setVisible(false);
}

void Hud::hideNoteIcon() {
    noteIcon->setVisible(false);
}

void Hud::refreshNewMark() {
    // Worked out from the icons themselves, so the mark has no state of its own to keep in step.
    newIcon->setVisible(talk->isVisible() || noteIcon->isVisible());
}

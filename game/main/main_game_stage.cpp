#include <cmath>

#include "core/save_data.h"
#include "engine/action/actions.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/main/main_game.h"
#include "game/main/main_game_back_ground.h"
#include "game/ui/look.h"

namespace {

std::shared_ptr<kiln::Button> makeButton(const char* picture, const char* name, kiln::Vec2 anchor,
                                         kiln::Vec2 position, std::function<void()> action) {
    auto button = kiln::Button::create(picture);
    button->setName(name);
    button->setAnchorPoint(anchor);
    button->setPosition(position);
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
    menu->setPosition(720, 1060);
    menu->setVisible(false);
    return menu;
}

}  // namespace

void MainGame::makeStage() {
    const float width = kiln::Engine::get().director().getVisibleSize().width;

    stage = kiln::ScrollView::create();
    stage->setName("stage");
    stage->setBackGroundColor(kiln::Color3B::black());
    stage->setContentSize({720, 1280});
    stage->setInnerContainerSize({720, kStageHeight});
    stage->setPosition(0, 0);
    stage->jumpToTop();
    addChild(stage, 2, kStageTag);
    belts.setStage(stage);
    invasion.setStage(stage);

    topHud = kiln::Node::create();
    topHud->setAnchorPoint({0, 1});
    topHud->setPosition(0, 1280);
    addChild(topHud, 100, kHudTag);

    bottomHud = kiln::Node::create();
    bottomHud->setAnchorPoint({0, 0});
    bottomHud->setPosition(0, 0);
    addChild(bottomHud, 20, kHudTag);

    stage->addChild(MainGameBackGround::create(Production::gross()), 2);

    auto settings = makeButton("config/configIcon.png", "settingsButton", {1, 1}, {600, 1160},
                               [this] { openSettings(); });
    addChild(settings, 5);
    auto camera = makeButton("camera_icon.png", "cameraButton", {1, 1}, {710, 1165},
                             [this] { onCameraButton(); });
    camera->setScale(0.95f);
    addChild(camera, 5);

    storyIcon = makeStoryIcon("story_icon.png", "storyIcon", [this] { StoryIconPushed(); });
    addChild(storyIcon, 5);
    talkIcon = makeStoryIcon("talk_icon.png", "talkIcon", [this] { TalkIconPushed(); });
    addChild(talkIcon, 5);
    storyNewIcon = kiln::Sprite::create("shop_new.png");
    storyNewIcon->setPosition(620, 1060);
    storyNewIcon->setScale(0.8f);
    storyNewIcon->setVisible(false);
    addChild(storyNewIcon, 5);

    buildHud(width);
    buildProductionLine();

    belts.prefill(production.rate());
}

void MainGame::buildHud(float width) {
    auto gray = kiln::Sprite::create("bg_gray.png");
    gray->setAnchorPoint({0.5f, 1});
    gray->setPosition(width / 2, 0);
    gray->setScale(1.122f);
    topHud->addChild(gray, 5, 5);

    stockLabel = kiln::Label::createWithTTF("0 ちんすこう", font::kBold, 28);
    stockLabel->setName("stockLabel");
    stockLabel->setAnchorPoint({0.5f, 1});
    stockLabel->setPosition(width / 2, -1);
    topHud->addChild(stockLabel, 5, 5);

    rateLabel = kiln::Label::createWithTTF("0.0/秒", font::kBold, 23);
    rateLabel->setName("productRateLabel");
    rateLabel->setAnchorPoint({0.5f, 1});
    rateLabel->setPosition(width / 2, -46);
    topHud->addChild(rateLabel, 5, 5);

    auto support = kiln::Sprite::create("bottomUIsupport.png");
    support->setAnchorPoint({0, 0});
    bottomHud->addChild(support);

    bottomHud->addChild(
        makeButton("icon_bg_home.png", "homeButton", {0, 0}, {5, 120}, [this] { onHomeButton(); }));
    bottomHud->addChild(makeButton("icon_bg_shop.png", "shopButton", {0, 0}, {180, 120},
                                   [this] { onShopButton(); }));
    bottomHud->addChild(makeButton("icon_bg_collection.png", "collectionButton", {0, 0}, {355, 120},
                                   [this] { onCollectionButton(); }));
    bottomHud->addChild(makeButton("icon_bg_story.png", "storyButton", {0, 0}, {530, 120},
                                   [this] { onStoryButton(); }));
}

void MainGame::buildProductionLine() {
    const bool smallSubmarine = belts.isBuilt(2);
    auto submarine =
        makeButton("res/submarine.png", "submarine", {1, 0.5f},
                   {smallSubmarine ? 720.0f : 700.0f, 2535}, [this] { onTouchSubMarin(); });
    submarine->setScale(smallSubmarine ? 0.6f : 1.0f);
    submarine->runAction(kiln::RepeatForever::create(kiln::Sequence::create({
        kiln::MoveBy::create(1, {0, 5}),
        kiln::MoveBy::create(1, {0, -5}),
        kiln::MoveBy::create(1, {0, -5}),
        kiln::MoveBy::create(1, {0, 5}),
    })));
    stage->addChild(submarine, 27);

    // A wider, invisible target in front of the submarine, so a tap near it counts.
    auto area = kiln::Sprite::create();
    area->setTextureRect({0, 0, 250, 150});
    area->setOpacity(0);
    auto areaItem = kiln::MenuItem::createWithSprites(area, nullptr,
                                                      [this](kiln::Node*) { onTouchSubMarin(); });
    areaItem->setName("tapArea");
    auto areaMenu = kiln::Menu::create({areaItem});
    areaMenu->setPosition(600, 2535);
    stage->addChild(areaMenu, 28);

    auto frame = kiln::Sprite::create("progressBar/progressBar.png");
    frame->setAnchorPoint({0, 1});
    frame->setPosition(0, 2380);
    stage->addChild(frame, 10);

    progressTimer = kiln::ProgressTimer::create(kiln::Sprite::create("progressBar/loadingbar.png"));
    progressTimer->setAnchorPoint({1, 0});
    progressTimer->setPosition(0, 2345);
    progressTimer->setMidpoint({0, 1});
    progressTimer->setBarChangeRate({1, 0});
    progressTimer->setRotation(180);
    stage->addChild(progressTimer, 11, kProgressTimerTag);

    progressMarker = kiln::Sprite::create("progressBar/shinko_submarine.png");
    progressMarker->setName("progressMarker");
    progressMarker->setAnchorPoint({1, 0});
    progressMarker->setPosition(720, 2320);
    stage->addChild(progressMarker, 11, kProgressMarkerTag);
    setProgress(progressPercent());
}

double MainGame::progressPercent() const {
    return save::read(save::progressStage) / static_cast<double>(kProgressSteps) * 100;
}

void MainGame::setProgress(double percent) {
    progressTimer->setPercentage(static_cast<float>(percent));
    progressMarker->setPositionX(std::trunc(720 - percent * 720 / 100 + 20));
}

#include "core/save_data.h"
#include "engine/action/actions.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/scene/button.h"
#include "engine/scene/menu.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/factories/factory.h"
#include "game/main/main_game.h"
#include "game/main/space_background.h"

void MainGame::makeStage() {
    const float width = kiln::Engine::get().director().getVisibleSize().width;

    stage = kiln::ScrollView::create();
    stage->setName("stage");
    stage->setContentSize({720, 1280});
    stage->setInnerContainerSize({720, kStageHeight});
    stage->setPosition(0, 0);
    stage->jumpToTop();
    addChild(stage, 2, kStageTag);
    belts.setStage(stage);
    invasion.setStage(stage);
    movieBonus.attach(*this, stage, [this](bool paused) { storyOpen = paused; });

    stage->addChild(MainGameBackGround::create(Production::gross()), 2);
    hud.build(*this, width,
              {.settings = [this] { openSettings(); },
               .camera = [this] { onCameraButton(); },
               .storyIcon = [this] { StoryIconPushed(); },
               .talkIcon = [this] { TalkIconPushed(); },
               .home = [this] { onHomeButton(); },
               .shop = [this] { onShopButton(); },
               .collection = [this] { onCollectionButton(); },
               .story = [this] { onStoryButton(); }});
    buildProductionLine();

    belts.prefill(production.rate());
    if (guide) {
        guide->staged(*this);
    }
}

void MainGame::setLive(Control control, bool live) {
    switch (control) {
        case Control::Submarine:
            if (auto* submarine = dynamic_cast<kiln::Button*>(stage->getChildByName("submarine"))) {
                submarine->setTouchEnabled(live);
            }
            break;
        case Control::FirstBuyButton:
            if (factories.empty()) {
                break;
            }
            if (auto* button =
                    factories.front()->getChildByTag<kiln::Button>(Factory::kButtonTag)) {
                button->setTouchEnabled(live);
            }
            break;
        case Control::Camera:
            if (auto* camera = getChildByName<kiln::Button>("cameraButton")) {
                camera->setTouchEnabled(live);
                camera->addClickEventListener(
                    live ? kiln::Button::ClickCallback([this](kiln::Node*) { onCameraButton(); })
                         : nullptr);
            }
            break;
        case Control::BottomMenu:
            for (const char* name :
                 {"homeButton", "shopButton", "collectionButton", "storyButton"}) {
                if (auto* button = hud.bottom().getChildByName<kiln::Button>(name)) {
                    button->setTouchEnabled(live);
                }
            }
            break;
    }
}

void MainGame::buildProductionLine() {
    const bool smallSubmarine = belts.isBuilt(2);
    auto submarine = kiln::Button::create("res/submarine.png");
    submarine->setName("submarine");
    submarine->setAnchorPoint({1, 0.5f});
    submarine->setPosition(smallSubmarine ? 720.0f : 700.0f, 2535);
    submarine->addClickEventListener([this](kiln::Node*) { onTouchSubMarin(); });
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

    hud.addProgressBar(*stage);
    hud.setProgress(ProgressStage::percent());
}

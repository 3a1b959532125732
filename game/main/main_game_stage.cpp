/*
 * Builds the scrolling stage and everything that stands on it, then switches single controls on or
 * off by request. The scroll view comes first because the belts, the invasion, the movie bonus and
 * the submarine are all handed it. The production rate must already be loaded, since the belts are
 * filled from it.
 */
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/scene/scroll_view.h"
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
    // A movie pauses the scene through storyOpen, the same flag that holds back the production
    // tick in update.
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
    // Index 2 is the belt that beltConvayor3 builds; the submarine is told whether it stands
    // already.
    submarine.build(*stage, belts.isBuilt(2), [this] { onTouchSubMarin(); });
    hud.addProgressBar(*stage);
    hud.setProgress(ProgressStage::percent());

    belts.prefill(production.rate());
    // Told last, when the controls that setLive reaches on the submarine and the hud have been
    // built.
    if (guide) {
        guide->staged(*this);
    }
}

void MainGame::setLive(Control control, bool live) {
    switch (control) {
        case Control::Submarine:
            submarine.setLive(live);
            break;
        case Control::FirstBuyButton:
            floor.setFirstBuyLive(live);
            break;
        case Control::Camera:
            hud.setCameraLive(live);
            break;
        case Control::BottomMenu:
            hud.setBottomMenuLive(live);
            break;
    }
}

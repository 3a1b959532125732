#include "engine/scene/scroll_view.h"
#include "game/collection/collection_index_layer.h"
#include "game/main/main_game.h"
#include "game/screens/screen.h"
#include "game/screens/screen_stack.h"
#include "game/shop/item_shop.h"

// The bottom menu and the story icons. What the screens they open do to the
// music, the production and the ads, the screen stack applies.

// A second press on the only screen open closes it; otherwise whatever is
// open goes and the button's own screen opens.
void MainGame::toggleMenuScreen(int tag, const std::function<std::shared_ptr<Screen>()>& make) {
    const Screen* top = screens->top();
    if (screens->size() == 1 && top->getPlace().tag == tag) {
        screens->closeAll();
        return;
    }
    screens->replaceAll(make());
}

void MainGame::onHomeButton() {
    menuBottonSoundEffect();
    stage->scrollToTop(1.0f, true);
    if (screens->empty()) {
        return;
    }
    adPacing.homeClosed(invasion.isArmed());
    screens->closeAll();
}

void MainGame::onShopButton() {
    menuBottonSoundEffect();
    menuMarkItemOff();
    toggleMenuScreen(kShopTag, [] { return ItemShop::create(); });
}

void MainGame::onCollectionButton() {
    menuBottonSoundEffect();
    toggleMenuScreen(kCollectionTag, [] { return CollectionIndexLayer::create(); });
}

void MainGame::onStoryButton() {
    menuBottonSoundEffect();
    toggleMenuScreen(kHistoryTag, [this] { return makeStoryHistory(); });
}

void MainGame::StoryIconPushed() {
    menuBottonSoundEffect();
    hud.hideNoteIcon();
    openStoryNote(story.pendingNote());
}

void MainGame::TalkIconPushed() {
    menuBottonSoundEffect();
    hud.hideTalkIcon();
    openStoryTalk(story.pendingTalk());
}

#include "engine/scene/scroll_view.h"
#include "game/main/main_game.h"
#include "platform/ad_manager.h"

// The bottom menu and the story icons. The three menu screens are children of
// the layer under their tags; at most one is meant to be open.

bool MainGame::isOpen(int tag) const {
    return getChildByTag(tag) != nullptr;
}

void MainGame::closeSubScreen(int tag) {
    removeChildByTag(tag, true);
}

// The Shop and Collection buttons toggle their screen: when it is the only one
// open it closes (false); otherwise the first other screen open closes and the
// caller opens its own (true).
bool MainGame::makeRoomForMenuScreen(int tag, int firstOther, int secondOther) {
    const bool firstOpen = isOpen(firstOther);
    const bool secondOpen = isOpen(secondOther);
    if (isOpen(tag) && !firstOpen && !secondOpen) {
        showAd();
        closeSubScreen(tag);
        return false;
    }
    if (firstOpen) {
        closeSubScreen(firstOther);
    } else if (secondOpen) {
        closeSubScreen(secondOther);
    }
    return true;
}

// Every third closing by Home may show an interstitial, never during an invasion.
void MainGame::paceInterstitial() {
    if (interstitialCounter % 3 != 0) {
        ++interstitialCounter;
    } else if (isInvasionTimerArmed()) {
        AdManager::GetInstance().ShowTapSwitchInterstitial();
        interstitialCounter = 1;
    }
}

void MainGame::onHomeButton() {
    menuBottonSoundEffect();
    stage->scrollToTop(1.0f, true);
    int open = 0;
    for (int tag : {kCollectionTag, kShopTag, kHistoryTag}) {
        if (isOpen(tag)) {
            open = tag;
            break;
        }
    }
    if (open == 0) {
        return;
    }
    paceInterstitial();
    closeSubScreen(open);
    showAd();
}

void MainGame::onStoryButton() {
    menuBottonSoundEffect();
    hideAd();
    if (isOpen(kShopTag)) {
        closeSubScreen(kShopTag);
    } else if (isOpen(kCollectionTag)) {
        closeSubScreen(kCollectionTag);
    } else if (isOpen(kHistoryTag)) {
        showAd();
        closeSubScreen(kHistoryTag);
        return;
    }
    openStoryHistory();
}

void MainGame::StoryIconPushed() {
    menuBottonSoundEffect();
    storyIcon->setVisible(false);
    hideAd();
    openStoryNote(pendingNote);
}

void MainGame::TalkIconPushed() {
    menuBottonSoundEffect();
    talkIcon->setVisible(false);
    hideAd();
    openStoryTalk(pendingTalk);
}

/*
 * Holds back the away notice until a per-frame check finds the main game uncovered. The check goes
 * from the director's state to the scene's own screens and popup blocker, then to the overlay,
 * where only cards at or above the interstitial's z-order count as covering.
 */
#include "app/away_card.h"

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "game/main/main_game.h"
#include "game/screens/screen_stack.h"
#include "host/desktop/ad_cards.h"
#include "host/desktop/desktop_host.h"

namespace milfos::app {

bool mainGameInSight(kiln::Director& director) {
    kiln::Scene* scene = director.getRunningScene();
    if (!scene || director.isInTransition() || director.isAnimationPaused()) {
        return false;
    }
    MainGame* main = MainGame::of(*scene);
    if (!main || !main->getScreens().empty() ||
        main->getChildByTag(MainGame::kPopupBlockerTag) != nullptr) {
        return false;
    }
    for (const auto& card : director.getOverlay().getChildren()) {
        if (card->getLocalZOrder() >= host::ad_cards::kInterstitialZ) {
            return false;
        }
    }
    return true;
}

void AwayCard::update(kiln::Director& director, host::DesktopHost& host) {
    if (lines_ && mainGameInSight(director)) {
        host.showAwayNotice(*lines_);
        // Emptying the slot makes each held card show once; until then it survives every frame
        // that fails the check.
        lines_.reset();
    }
}

}  // namespace milfos::app

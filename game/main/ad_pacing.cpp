/*
 * Paces the main scene's ads; overlay time counts only while an overlay ad is up.
 */
#include "game/main/ad_pacing.h"

#include "platform/ad_manager.h"

namespace {

constexpr float kOverlayAdSeconds = 60;

}  // namespace

void AdPacing::frame(float dt) {
    AdManager& ads = AdManager::GetInstance();
    if (ads.getIsOverlayAd()) {
        overlayTimer += dt;
        if (overlayTimer >= kOverlayAdSeconds) {
            overlayTimer = 0;
            ads.changeOverlayAd();
        }
    }
}

void AdPacing::homeClosed(bool armed) {
    // A counter of 0 or 3 is due: an armed closing shows the ad, then two closings pass. Unarmed
    // closings leave it due.
    if (counter % 3 != 0) {
        ++counter;
    } else if (armed) {
        AdManager::GetInstance().ShowTapSwitchInterstitial();
        counter = 1;
    }
}

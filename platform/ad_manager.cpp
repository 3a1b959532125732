#include "platform/ad_manager.h"

AdManager& AdManager::GetInstance() {
    static AdManager instance;
    return instance;
}

void AdManager::CreateRecommend(kiln::Node& /*layer*/) {}

void AdManager::RemoveRecommend() {}

void AdManager::ShowOverlayAd() {}

void AdManager::HideOverlayAd() {}

void AdManager::changeOverlayAd() {}

bool AdManager::getIsOverlayAd() const {
    return false;
}

void AdManager::ShowTapSwitchInterstitial() {}

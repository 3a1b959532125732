#pragma once

namespace kiln {
class Node;
}

// The game's side of the ads. No ad network is wired in yet, so every call
// is accepted and does nothing, and no overlay ad is ever showing.
class AdManager {
public:
    static AdManager& GetInstance();

    void CreateRecommend(kiln::Node& layer);
    void RemoveRecommend();
    void ShowOverlayAd();
    void HideOverlayAd();
    void changeOverlayAd();
    bool getIsOverlayAd() const;
    void ShowTapSwitchInterstitial();
};

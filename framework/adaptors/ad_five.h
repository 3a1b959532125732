#pragma once

#include <string>

#include "framework/ad_base_adaptor.h"

// Five comes as an engine plug-in: one global set-up, then an interstitial
// object per show that plays only if the slot is ready at once.
class AdFiveAdaptor : public nimbo::AdBaseIntestitialAdaptor {
public:
    AdFiveAdaptor(std::string appId, std::string slotId);
    void prepare() override;
    void show() override;
    void hide() override {}
    void reload() override {}

    static constexpr int kReady = 3;
    static constexpr int kInterstitialFormat = 2;

private:
    void dropInterstitial();

    std::string appId_;
    std::string slotId_;
    int interstitial_ = 0;  // the plug-in's object, 0 for none
};

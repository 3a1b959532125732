/*
 * Declares an interstitial adaptor known by three integer ids, for which hide and reload do
 * nothing.
 */
#pragma once

#include "framework/ad_base_adaptor.h"

class AdIMobileInterstitial : public nimbo::AdBaseIntestitialAdaptor {
public:
    AdIMobileInterstitial(int publisherId, int mediaId, int spotId);
    void prepare() override;
    void show() override;
    void hide() override {}
    void reload() override {}

private:
    int publisherId_;
    int mediaId_;
    int spotId_;
};

/*
 * Declares the two AdMob adaptors, a banner that can be shown and hidden and an interstitial whose
 * hide() does nothing.
 */
#pragma once

#include <string>

#include "framework/ad_base_adaptor.h"

// The AdMob banner, at the top (position 0) or the bottom (any other).
class AdAdMobAdaptor : public nimbo::AdBaseAdaptor {
public:
    AdAdMobAdaptor(std::string unitId, int position);
    void prepare() override;
    void show() override;
    void hide() override;
    void reload() override {}

private:
    std::string unitId_;
    // Set at construction and not changed afterwards, so that show() and hide() name the same
    // banner that prepare() did.
    int position_;
};

class AdAdMobInterstitial : public nimbo::AdBaseIntestitialAdaptor {
public:
    explicit AdAdMobInterstitial(std::string unitId);
    void prepare() override;
    void show() override;
    void hide() override {}
    void reload() override {}

private:
    std::string unitId_;
};

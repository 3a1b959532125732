/*
 * Two adaptors of whose four operations only show() reaches the host; prepare(), hide() and
 * reload() are empty, so a controller can call them in its loops without effect.
 */
#pragma once

#include "framework/ad_base_adaptor.h"

// The adcrops offer wall.
class AdAdcropsWall : public nimbo::AdBaseAdaptor {
public:
    AdAdcropsWall() { name = "Adcrops (wall)"; }
    void prepare() override {}
    void show() override;
    void hide() override {}
    void reload() override {}
};

class AdAdCropsInterstitial : public nimbo::AdBaseIntestitialAdaptor {
public:
    AdAdCropsInterstitial() { name = "adcrops(interstitial)"; }
    void prepare() override {}
    void show() override;
    void hide() override {}
    void reload() override {}
};

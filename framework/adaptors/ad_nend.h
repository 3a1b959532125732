/*
 * Declares two nend adaptors: an interstitial that carries its own key and spot and ignores hide
 * and reload, and a native ad that takes no ids and answers all four calls.
 */
#pragma once

#include <string>

#include "framework/ad_base_adaptor.h"

// nend comes as an engine plug-in; these call its modules.
class AdNendInterstitial : public nimbo::AdBaseIntestitialAdaptor {
public:
    AdNendInterstitial(std::string apiKey, std::string spotId);
    void prepare() override;
    void show() override;
    void hide() override {}
    void reload() override {}

private:
    std::string apiKey_;
    std::string spotId_;
};

class AdNendNative : public nimbo::AdBaseAdaptor {
public:
    AdNendNative();
    void prepare() override;
    void show() override;
    void hide() override;
    void reload() override;
};

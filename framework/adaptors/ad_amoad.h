#pragma once

#include "framework/ad_base_adaptor.h"

// The AMoAd native ad. It takes its name when it is first prepared.
class AdAmoadAdaptor : public nimbo::AdBaseAdaptor {
public:
    void prepare() override;
    void show() override;
    void hide() override;
    void reload() override;
};

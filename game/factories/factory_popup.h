#pragma once

#include <functional>
#include <memory>

#include "game/factories/factory_buying_layer.h"
#include "game/ui/look.h"

class Factory;

// Buying one factory kind's units, one at a time, in a popup over the scene
// that owns the factory. The first unit of a kind closes it by itself.
class FactoryPopup : public FactoryBuyingLayer {
public:
    // Where the popup and its labels sit; the frame lies on the scene itself.
    static constexpr int kTag = 710;
    static constexpr int kFrameTag = 275021;
    static constexpr int kCountLabelTag = 363;
    static constexpr int kPriceLabelTag = 364;

    // What buying asks of the scene under the popup.
    struct Wallet {
        // Takes price from the stock and writes it; false when the stock is short.
        std::function<bool(double price)> pay;
        // The item shop has a booster to offer.
        std::function<void()> markItemShop;
    };

    // Opens the popup for factory (catalogue index index) over scene, with
    // openSound (the tutorial's is another).
    static void open(kiln::Node& scene, const std::shared_ptr<Factory>& factory, int index,
                     Wallet wallet, const char* openSound = sound::kFactoryPopup);

    // Long prices shrink by 5 % for every digit beyond twelve, to fit the frame.
    static float priceLabelScale(double price);

    using Popup::init;

private:
    void build(kiln::Node& scene);
    void buy();
    void refuse();
    void slideBandButtonBack() const;

    std::weak_ptr<Factory> factory;
    int index = 0;
    Wallet wallet;
};

/*
 * Opens the popup for one factory and lends it callbacks that pay from the stock and mark the shop
 * button. The callbacks hold this scene by pointer, so it must outlive them. An empty floor slot
 * opens nothing.
 */
#include "core/save_data.h"
#include "game/factories/factory.h"
#include "game/factories/factory_popup.h"
#include "game/main/main_game.h"

// Factory units are paid from the scene's stock, and mark its shop button.

void MainGame::openFactoryPopup(double /*price*/, int index) {
    auto pay = [this](double price) {
        if (!payFromStock(price)) {
            return false;
        }
        // Reached only after the stock has paid, so a refused price never advances the guide.
        if (guide) {
            guide->bought();
        }
        return true;
    };
    std::shared_ptr<Factory> factory = floor.at(index);
    if (!factory) {
        return;
    }
    FactoryPopup::open(*this, factory, index,
                       {.pay = pay, .markItemShop = [this] { menuMarkItemOn(); }},
                       guide ? guide->popupSound : sound::kFactoryPopup);
    if (kiln::Node* popup = getChildByTag(FactoryPopup::kTag); popup && guide) {
        guide->popupOpened(*popup);
    }
}

bool MainGame::payFromStock(double price) {
    return Production::pay(price);
}

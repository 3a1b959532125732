#include "core/save_data.h"
#include "game/factories/factory.h"
#include "game/factories/factory_popup.h"
#include "game/main/main_game.h"

// Factory units are paid from the scene's stock, and mark its shop button.

void MainGame::openFactoryPopup(double /*price*/, int index) {
    FactoryPopup::open(*this, factories[index], index,
                       {.pay = [this](double price) { return payFromStock(price); },
                        .markItemShop = [this] { menuMarkItemOn(); }});
}

bool MainGame::payFromStock(double price) {
    return Production::pay(price);
}

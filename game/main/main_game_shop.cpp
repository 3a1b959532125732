#include "game/main/main_game.h"

// The item shop is not built yet: the Shop button only sounds, and a bought
// item has nothing to apply.

void MainGame::onShopButton() {}

void MainGame::onBuyItem(const kiln::ValueMap& /*item*/) {}

#include "game/main/main_game.h"

// Ukon invasions and the collection are not built yet: the Collection button
// only sounds, and no invasion is ever under way.

void MainGame::onCollectionButton() {}

void MainGame::invasionFrame(float /*dt*/) {}

void MainGame::setupInvasionTimers() {}

void MainGame::onFormationUkonEvent() {}

bool MainGame::isInvasionTimerArmed() const {
    return true;
}

#include "game/main/main_game.h"

// The story screens (opening, history, diary notes, talks, ending) are not
// built yet: their buttons sound and hide the overlay, and open nothing.

void MainGame::openOpeningScenario() {}

void MainGame::openStoryHistory() {}

void MainGame::openStoryNote(int /*note*/) {}

void MainGame::openStoryTalk(int /*talk*/) {}

void MainGame::openEndingScene() {}

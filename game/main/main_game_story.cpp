#include "game/main/main_game.h"
#include "game/screens/screen.h"

// The story screens (opening, history, diary notes, talks, ending) are not
// built yet: their buttons sound and open nothing.

void MainGame::openOpeningScenario() {}

std::shared_ptr<Screen> MainGame::makeStoryHistory() {
    return nullptr;
}

void MainGame::openStoryNote(int /*note*/) {}

void MainGame::openStoryTalk(int /*talk*/) {}

void MainGame::openEndingScene() {}

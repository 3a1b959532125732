#include "game/ending/ending_scene.h"
#include "game/main/main_game.h"
#include "game/note/story_note.h"
#include "game/scenario/scenario.h"
#include "game/screens/screen_stack.h"
#include "game/story_history/story_history.h"
#include "game/talk/story_talk.h"

// The story screens open on the stack, which gives them their music, pauses
// production under the talks and notes, and hides the overlay ad.

void MainGame::openOpeningScenario() {
    screens->push(Scenario::createOpening(0));
}

std::shared_ptr<Screen> MainGame::makeStoryHistory() {
    return StoryHistory::create();
}

void MainGame::openStoryNote(int note) {
    screens->push(StoryNote::create(note, false));
}

void MainGame::openStoryTalk(int talk) {
    screens->push(StoryTalk::create(talk, false));
}

void MainGame::openEndingScene() {
    EndingScene::open();
}

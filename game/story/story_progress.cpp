/*
 * Advances the saved story counter and tests the saved tutorial bits.
 */
#include "game/story/story_progress.h"

#include "core/save_data.h"

int completeStoryStep() {
    const int count = save::countUp(save::scenarioCompleteFlag);
    save::flush();
    return count;
}

bool isTutorialRunning() {
    // Values 0 and 4 pass; 5 leaves 1 and fails.
    return (save::read(save::tutorialConditions) & ~4) == 0;
}

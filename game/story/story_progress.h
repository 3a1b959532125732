#pragma once

// The story counter "_scenario_complete_flag": how many steps of the story
// (talks and diary notes, in their order) have been read to their end.

// Counts one more step as read and saves it. Returns the new count.
int completeStoryStep();

// The tutorial runs while its conditions, but for the bit of value 4, are 0.
bool isTutorialRunning();

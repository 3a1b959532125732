#pragma once

// Starts the second round: the save data is wiped except the music, sound and
// notification settings, the tutorial counts as done and time runs ten times
// faster.
void startNewRound();

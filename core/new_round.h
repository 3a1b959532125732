#pragma once

#include <functional>

// Starts the second round: the save data is wiped except the music, sound and
// notification settings, the tutorial counts as done and time runs ten times
// faster. wipe erases the whole save (the store and what the host keeps);
// when it cannot, the round goes on as it was and this gives false.
bool startNewRound(const std::function<bool()>& wipe);

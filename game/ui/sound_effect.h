#pragma once

#include <string>

// Plays an effect once at full volume, only while the player has effects on.
void playSoundEffect(const std::string& file);

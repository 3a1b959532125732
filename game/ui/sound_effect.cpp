/*
 * Reads the setting at each call, so a change applies from the next effect.
 */
#include "game/ui/sound_effect.h"

#include "core/save_data.h"
#include "engine/audio/audio.h"

void playSoundEffect(const std::string& file) {
    if (save::read(save::seOn)) {
        kiln::Engine::get().audio().playEffect(file, false, 1.0f);
    }
}

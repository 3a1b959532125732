#pragma once

#include "core/save_data.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"

// The shop's effects play once, at full volume, while effects are switched on.
inline void playItemSound(const char* file) {
    if (save::read(save::seOn)) {
        kiln::Engine::get().audio().playEffect(file, false, 1.0f);
    }
}

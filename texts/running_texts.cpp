/*
 * Picks the table by asking the engine on each call, keeping nothing between calls.
 */
#include "engine/engine.h"
#include "texts/texts.h"

const Texts& texts() {
    return textsFor(kiln::Engine::exists() ? kiln::Engine::get().language()
                                           : kiln::Language::Japanese);
}

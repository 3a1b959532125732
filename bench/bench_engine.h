#pragma once

#include "engine/engine.h"

namespace milfos::bench {

// A headless engine over the built asset tree, with its store in memory, so
// a benchmark measures the code and not the disk.
inline kiln::Engine::Options headlessOptions() {
    kiln::Engine::Options options;
    options.assetRoot = MILFOS_ASSET_DIR;
    options.storeInMemory = true;
    return options;
}

}  // namespace milfos::bench

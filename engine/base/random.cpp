#include "engine/base/random.h"

#include <utility>

#include "engine/engine.h"

namespace kiln {

int Random::next(int lo, int hi) {
    if (lo > hi) {
        std::swap(lo, hi);
    }
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

int random(int lo, int hi) {
    return Engine::get().random().next(lo, hi);
}

}  // namespace kiln

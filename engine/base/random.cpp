/*
 * Draws uniform integers, swapping reversed bounds because the distribution requires order.
 */
#include "engine/base/random.h"

#include <utility>

namespace kiln {

int Random::next(int lo, int hi) {
    if (lo > hi) {
        std::swap(lo, hi);
    }
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

}  // namespace kiln

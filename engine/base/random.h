#pragma once

#include <cstdint>
#include <random>

namespace kiln {

// One seedable generator for the whole game, so a seeded run repeats exactly.
class Random {
public:
    explicit Random(uint32_t seed = std::random_device{}()) : engine_(seed) {}
    void seed(uint32_t seed) { engine_.seed(seed); }
    // A uniform whole number in [lo, hi], both bounds included.
    int next(int lo, int hi);

private:
    std::mt19937 engine_;
};

// The engine's generator: random(lo, hi) with both bounds included. Defined
// with the engine, which owns the generator.
int random(int lo, int hi);

}  // namespace kiln

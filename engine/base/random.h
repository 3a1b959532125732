#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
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

// Draws made the way GCC's standard library makes them, on every build: the
// standard leaves its distributions' algorithms open, and a seed must play
// the same game whichever library the build has.
// A uniform whole number in [lo, hi], both bounds included (lo <= hi).
int uniformInt(std::mt19937& engine, int lo, int hi);
// The index of one weight, drawn in proportion to the weights.
std::size_t weightedIndex(std::mt19937& engine, std::initializer_list<double> weights);

// The engine's generator: random(lo, hi) with both bounds included. Defined
// with the engine, which owns the generator.
int random(int lo, int hi);

}  // namespace kiln

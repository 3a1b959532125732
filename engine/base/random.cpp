#include "engine/base/random.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace kiln {

int Random::next(int lo, int hi) {
    if (lo > hi) {
        std::swap(lo, hi);
    }
    return uniformInt(engine_, lo, hi);
}

int uniformInt(std::mt19937& engine, int lo, int hi) {
    // The generator gives exactly 32 bits, so a range of 2^32 takes one draw
    // as it is; a smaller one is scaled by a 64-bit product, and the few
    // products that would favour some numbers are drawn again.
    const auto range = static_cast<std::uint32_t>(static_cast<std::uint32_t>(hi) -
                                                  static_cast<std::uint32_t>(lo) + 1u);
    std::uint32_t offset = 0;
    if (range == 0) {
        offset = static_cast<std::uint32_t>(engine());
    } else {
        std::uint64_t product = std::uint64_t{static_cast<std::uint32_t>(engine())} * range;
        auto low = static_cast<std::uint32_t>(product);
        if (low < range) {
            const std::uint32_t threshold = (0u - range) % range;
            while (low < threshold) {
                product = std::uint64_t{static_cast<std::uint32_t>(engine())} * range;
                low = static_cast<std::uint32_t>(product);
            }
        }
        offset = static_cast<std::uint32_t>(product >> 32);
    }
    return static_cast<int>(static_cast<std::uint32_t>(lo) + offset);
}

std::size_t weightedIndex(std::mt19937& engine, std::initializer_list<double> weights) {
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    std::vector<double> cumulative;
    cumulative.reserve(weights.size());
    for (double weight : weights) {
        cumulative.push_back(weight / sum);
    }
    std::partial_sum(cumulative.begin(), cumulative.end(), cumulative.begin());
    cumulative.back() = 1.0;
    // A double in [0, 1) from two 32-bit draws, low word first.
    const double low = static_cast<double>(engine());
    const double high = static_cast<double>(engine());
    double unit = (low + high * 4294967296.0) / 18446744073709551616.0;
    if (unit >= 1.0) {
        unit = std::nextafter(1.0, 0.0);
    }
    return static_cast<std::size_t>(std::lower_bound(cumulative.begin(), cumulative.end(), unit) -
                                    cumulative.begin());
}

}  // namespace kiln

// A seed draws the same numbers on every build, whatever its standard library.
#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Pins the exact numbers that kiln::uniformInt and kiln::weightedIndex draw from a std::mt19937
// seeded with 42, since the standard fixes that engine's output but leaves the algorithms of its
// distributions to each library.
TEST(Random, ASeedDrawsTheSameNumbersOnEveryBuild) {
    struct Case {
        int lo;
        int hi;
        std::vector<int> draws;
    };
    const Case cases[] = {
        {0, 1, {0, 1, 1, 0, 1, 1}},
        {1, 6, {3, 5, 6, 2, 5, 5}},
        {-1000, 1000, {-251, 593, 902, -633, 464, 560}},
        {0, 2000000000, {749080228, 1593085969, 1901428624, 366869575, 1463987877, 1559381995}},
        {INT_MIN,
         INT_MAX,
         {-538846106, 1273642419, 1935803228, -1359637234, 996406378, 1201263687}},
    };
    for (const Case& c : cases) {
        // A fresh engine per case keeps each list independent of the cases before it.
        std::mt19937 engine(42);
        std::vector<int> drawn;
        for (std::size_t i = 0; i < c.draws.size(); ++i) {
            drawn.push_back(kiln::uniformInt(engine, c.lo, c.hi));
        }
        EXPECT_EQ(drawn, c.draws) << c.lo << ".." << c.hi;
    }
    std::mt19937 engine(42);
    std::vector<std::size_t> picked;
    // The four weights add up to 99, so they need not be percentages.
    for (int i = 0; i < 8; ++i) {
        picked.push_back(kiln::weightedIndex(engine, {23, 23, 23, 30}));
    }
    EXPECT_EQ(picked, (std::vector<std::size_t>{3, 0, 3, 2, 1, 0, 1, 1}));
}

}  // namespace

// The same seed and the same taps must give the same save, byte for byte: a
// change of the game's outcome is then a visible, reviewed fact, and any
// unseeded randomness or timing dependence shows up here.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "core/save_data.h"
#include "engine/store/store.h"
#include "engine/store/stored_value.h"
#include "game/main/main_game.h"
#include "tests/harness/harness.h"

namespace {

using Snapshot = std::map<std::string, kiln::Store::StoredValue>;

// Ten game minutes of a mid-game works: belts running, invasions coming and
// going, a tap on the submarine every few seconds.
Snapshot tenMinutes(uint32_t seed) {
    milfos::test::Harness::Options options;
    options.seed = seed;
    milfos::test::Harness h(options);
    h.store().setInt(save::openningDoneFlg.name, 1);
    h.store().setInt(save::factoryCount(4).name, 4000);
    h.store().setDouble(save::chinsuko.name, 5000);
    h.run(MainGame::createScene());
    for (int second = 0; second < 600; second += 5) {
        h.tapAt({600, 820});
        h.stepSeconds(5);
    }
    return h.store().snapshot();
}

// FNV-1a over every key, its type and its value in its shortest exact text,
// in key order.
uint64_t hashOf(const Snapshot& save) {
    uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](std::string_view text) {
        for (unsigned char c : text) {
            hash = (hash ^ c) * 1099511628211ull;
        }
        hash = (hash ^ 0xff) * 1099511628211ull;
    };
    for (const auto& [key, value] : save) {
        add(key);
        add(kiln::storedTypeName(value));
        add(kiln::storedAsString(value));
    }
    return hash;
}

// The outcome of the ten minutes below. A change that alters it must be made
// on purpose: then put the new value here, and say why in the commit.
constexpr uint64_t kPinnedOutcome = 2522780033420014723ull;

TEST(Determinism, SameSeedSameSaveAfterTenGameMinutes) {
    const Snapshot first = tenMinutes(42);
    const Snapshot second = tenMinutes(42);
    ASSERT_GT(first.size(), 10u);
    EXPECT_GT(std::get<int64_t>(first.at(save::visitUkon.name)), 0) << "invasions took part";
    EXPECT_EQ(first, second);
    EXPECT_EQ(hashOf(first), kPinnedOutcome) << "the outcome of ten game minutes changed";
}

}  // namespace

// Placements rotating among their networks, and the movie networks' readiness walk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "engine/base/random.h"
#include "engine/engine.h"
#include "framework/ad_controller.h"
#include "framework/ad_movie_controller.h"
#include "tests/harness/harness.h"

namespace {

using Log = std::vector<std::string>;

// Writes "name.operation" for every call it gets.
class FakeAdaptor : public nimbo::AdBaseAdaptor {
public:
    FakeAdaptor(std::string label, Log& log) : label_(std::move(label)), log_(log) {}
    void prepare() override { log_.push_back(label_ + ".prepare"); }
    void show() override { log_.push_back(label_ + ".show"); }
    void hide() override { log_.push_back(label_ + ".hide"); }
    void reload() override { log_.push_back(label_ + ".reload"); }

private:
    std::string label_;
    // One log is shared by all adaptors of a controller, which is what makes the order of calls
    // across them visible. It must outlive them, since only a reference is held.
    Log& log_;
};

// Adaptors are labelled a, b, c and so on in the order they are added, so a label in the log also
// tells the list position.
nimbo::AdController controller(const std::string& name, int adaptors, Log& log) {
    nimbo::AdController made(name);
    for (int i = 0; i < adaptors; ++i) {
        made.addAdAdaptor(std::make_unique<FakeAdaptor>(std::string(1, char('a' + i)), log));
    }
    return made;
}

int stored(const std::string& name) {
    return save::read(save::controllerIndex(name));
}

// Each adaptor is prepared and hidden before the next one is touched, so a freshly prepared
// placement shows nothing until show is called.
TEST(AdController, FirstPrepareStartsAtZeroAndPreparesThenHidesEachInOrder) {
    milfos::test::Harness harness;
    Log log;
    nimbo::AdController two = controller("amoad", 2, log);
    two.prepare();
    EXPECT_EQ(log, (Log{"a.prepare", "a.hide", "b.prepare", "b.hide"}));
    EXPECT_EQ(two.getCurrent(), 0);
    EXPECT_EQ(stored("amoad"), 0);
    // The key is written out in full because a different one would no longer find the index saved
    // by an earlier launch.
    EXPECT_EQ(harness.store().snapshot().count("amoad_idx"), 1u);
}

TEST(AdController, TheStoredIndexGoesOnAcrossLaunches) {
    struct Case {
        int adaptors;
        // Here -1 means that nothing is written to the store before prepare.
        int storedBefore;
        int afterPrepare;
        int afterNext;
    };
    // Prepare moves one step on from the stored index and wraps at the end: with three adaptors, 2
    // becomes 0, and next then makes it 1. An index outside the list, such as 7 or -5 with two
    // adaptors, gives 0.
    const Case cases[] = {
        {1, -1, 0, 0},                              // a single network always uses index 0
        {1, 0, 0, 0},  {2, 0, 1, 0},                // 0 -> 1 on prepare, 0 after a further next
        {2, 1, 0, 1},  {3, 2, 0, 1}, {2, 7, 0, 1},  // a damaged index starts the rotation over
        {2, -5, 0, 1},
    };
    for (const Case& c : cases) {
        milfos::test::Harness harness;
        Log log;
        nimbo::AdController made = controller("Interstitial", c.adaptors, log);
        if (c.storedBefore != -1) {
            // The index is written after the controller has been constructed, so this works only
            // if prepare, not the constructor, reads it.
            save::write(save::controllerIndex("Interstitial"), c.storedBefore);
        }
        made.prepare();
        EXPECT_EQ(made.getCurrent(), c.afterPrepare) << c.adaptors << " from " << c.storedBefore;
        EXPECT_EQ(stored("Interstitial"), c.afterPrepare);
        made.next();
        EXPECT_EQ(stored("Interstitial"), c.afterNext) << c.adaptors << " from " << c.storedBefore;
        made.show();
        made.hide();
        made.reload();
        EXPECT_EQ(stored("Interstitial"), c.afterNext) << "show, hide and reload keep the index";
    }
}

// Only the adaptor at index 2 is shown, and the other two are hidden explicitly. Hide and reload,
// by contrast, go to every adaptor and not just the current one.
TEST(AdController, ShowShowsTheCurrentAndHidesTheOthersInListOrder) {
    milfos::test::Harness harness;
    Log log;
    nimbo::AdController three = controller("three", 3, log);
    save::write(save::controllerIndex("three"), 1);
    three.prepare();  // 1 -> 2
    log.clear();
    three.show();
    EXPECT_EQ(log, (Log{"a.hide", "b.hide", "c.show"}));
    log.clear();
    three.hide();
    three.reload();
    EXPECT_EQ(log, (Log{"a.hide", "b.hide", "c.hide", "a.reload", "b.reload", "c.reload"}));
}

// An empty list offers nothing to wrap the index around, so it has to stay 0 through prepare and
// next. Callers of currentAdaptor must be ready for null.
TEST(AdController, AnEmptyControllerDoesNothingAndHasNoCurrentAdaptor) {
    milfos::test::Harness harness;
    nimbo::AdController none("none");
    none.prepare();
    none.next();
    none.show();
    EXPECT_EQ(none.getCurrent(), 0);
    EXPECT_EQ(none.currentAdaptor(), nullptr);
}

// Ready as its flag says; counts how often it was asked.
class FakeMovie : public nimbo::AdMovieBaseAdaptor {
public:
    explicit FakeMovie(bool ready) : ready_(ready) {}
    bool isReady() override {
        ++asked;
        return ready_;
    }
    void show() override { ++shown; }
    int asked = 0;
    int shown = 0;

private:
    bool ready_;
};

struct Movies {
    nimbo::AdMovieController controller;
    // Plain pointers for reading the counters; the controller owns the fakes, so these are valid
    // only as long as it is.
    std::vector<FakeMovie*> fakes;

    explicit Movies(std::vector<bool> ready) {
        for (bool r : ready) {
            auto fake = std::make_unique<FakeMovie>(r);
            fakes.push_back(fake.get());
            controller.addAdAdaptor(std::move(fake));
        }
    }
};

// The walk begins at a random index and asks one movie after another until one is ready. With only
// the last ready, a start at 1 asks 1, 2 and 3, which is 4 - 1 = 3 questions. Show then plays the
// movie that isReady found.
TEST(AdMovieController, OnlyTheLastReadyIsFoundFromEveryStart) {
    // Counts how often each start was drawn, so the check at the end can prove that the 40 seeds
    // covered all four.
    std::vector<int> starts(4, 0);
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        milfos::test::Harness::Options options;
        options.seed = seed;
        milfos::test::Harness harness(options);
        // The start the walk will draw, from a copy of the engine's generator.
        kiln::Random copy(seed);
        const int start = copy.next(0, 3);
        ++starts[static_cast<std::size_t>(start)];

        Movies movies({false, false, false, true});
        ASSERT_TRUE(movies.controller.isReady()) << "seed " << seed;
        EXPECT_EQ(movies.controller.getCurrent(), 3);
        int asked = 0;
        for (FakeMovie* fake : movies.fakes) {
            EXPECT_LE(fake->asked, 1);
            asked += fake->asked;
        }
        EXPECT_EQ(asked, 4 - start) << "from " << start << " the walk stops at the last";
        movies.controller.show();
        EXPECT_EQ(movies.fakes[3]->shown, 1);
    }
    for (int count : starts) {
        EXPECT_GT(count, 0) << "every start index came up";
    }
}

// Wherever the walk starts, it has to wrap past the end to reach the movies before the start, and
// it must stop after one full round.
TEST(AdMovieController, NoneReadyAsksEachExactlyOnce) {
    milfos::test::Harness harness;
    Movies movies({false, false, false, false});
    EXPECT_FALSE(movies.controller.isReady());
    for (FakeMovie* fake : movies.fakes) {
        EXPECT_EQ(fake->asked, 1);
    }
    nimbo::AdMovieController empty;
    EXPECT_FALSE(empty.isReady());
    empty.show();  // nothing to show, nothing happens
}

// Without isReady no index has been chosen, so show falls back to index 0 and does not draw a
// random start.
TEST(AdMovieController, WithoutACheckTheFirstShows) {
    milfos::test::Harness harness;
    Movies movies({true, true});
    movies.controller.show();
    EXPECT_EQ(movies.fakes[0]->shown, 1);
    EXPECT_EQ(movies.fakes[1]->shown, 0);
}

}  // namespace

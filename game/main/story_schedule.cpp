/*
 * Maps the saved story counter to a step of a fixed table, tells when the gross has reached it,
 * and tracks whether the ending is due or begun. load() has to run first, since offer() uses the
 * round it copied, while the counter is read afresh from the save. The ending goes from
 * openEnding(), which stores that it is due, to takeEnding(), which lets it start once.
 */
#include "game/main/story_schedule.h"

#include "core/save_data.h"

namespace {

constexpr bool T = true;
constexpr bool N = false;

// Indexed by the story counter.
constexpr std::array<StoryStep, kStorySteps> kSteps{{
    {1, T, 1},         {50, T, 2},        {100, T, 3},       {500, T, 4},       {1000, T, 5},
    {1500, T, 6},      {2000, T, 7},      {3500, N, 1},      {60000, T, 8},     {700000, N, 2},
    {5e6, T, 9},       {2.3e7, N, 3},     {7e7, T, 10},      {1.4e8, N, 4},     {4.3e8, T, 11},
    {7e8, N, 5},       {2e9, T, 12},      {4e9, N, 6},       {6e9, T, 13},      {9e9, N, 7},
    {1.2e10, T, 14},   {1.8e10, T, 15},   {2.6e10, N, 8},    {3.4e10, T, 16},   {4e10, T, 17},
    {5.3e10, N, 9},    {6.4e10, T, 18},   {8.4e10, N, 10},   {1.24e11, T, 19},  {1.8e11, T, 20},
    {2.2e11, T, 21},   {2.9e11, N, 11},   {3.7e11, T, 22},   {4.6e11, N, 12},   {5.6e11, T, 23},
    {7e11, T, 24},     {8.1e11, T, 25},   {9.6e11, N, 13},   {1.1e12, T, 26},   {1.2e12, N, 14},
    {1.4e12, T, 27},   {1.7e12, T, 28},   {1.86e12, T, 29},  {2.14e12, T, 30},  {2.4e12, T, 31},
    {2.51e12, N, 15},  {2.55e12, T, 32},  {2.59e12, N, 16},  {2.63e12, N, 17},  {2.66e12, N, 18},
    {2.7e12, N, 19},   {2.78e12, T, 33},  {3.16e12, T, 34},  {3.64e12, T, 35},  {4.14e12, T, 36},
    {4.7e12, T, 37},   {4.8e12, T, 38},   {5.6e12, T, 39},   {6.6e12, T, 40},   {7.8e12, T, 41},
    {9.1e12, N, 20},   {1.04e13, T, 42},  {1.196e13, T, 43}, {1.343e13, N, 21}, {1.516e13, T, 44},
    {1.676e13, T, 45}, {1.841e13, T, 46}, {2.03e13, T, 47},
}};

// The table's last row, talk 47 at 2.03e13; in the first round the story finds no further step at
// this counter.
constexpr int kSecondRoundOnly = 67;

}  // namespace

std::optional<StoryStep> storyStepFor(int counter, int round) {
    if (counter < 0 || counter >= static_cast<int>(kSteps.size())) {
        return std::nullopt;
    }
    if (counter == kSecondRoundOnly && round != 2) {
        return std::nullopt;
    }
    return kSteps[counter];
}

const std::array<StoryStep, kStorySteps>& storyOrder() {
    return kSteps;
}

void StorySchedule::load() {
    endingSeen = save::read(save::ending);
    endingPending = save::read(save::endingOpenFlag);
    round = save::read(save::gameRound);
}

std::optional<StoryStep> StorySchedule::offer(double gross) {
    // At counter 7 the step is note 1 at 3500: a gross of 3499 offers nothing, 3500 sets
    // pendingNote_ to 1 and leaves pendingTalk_ as it was. The counter does not move here.
    const auto step = storyStepFor(save::read(save::scenarioCompleteFlag), round);
    if (!step || gross < step->threshold) {
        return std::nullopt;
    }
    (step->talk ? pendingTalk_ : pendingNote_) = step->number;
    return step;
}

void StorySchedule::openEnding() {
    endingPending = true;
    save::write(save::endingOpenFlag, true);
    save::flush();
}

bool StorySchedule::takeEnding() {
    if (endingSeen || !endingPending) {
        return false;
    }
    endingSeen = true;
    // Makes a later startEnding() return false, so the ending is not begun a second time that way.
    endingStarted = true;
    return true;
}

bool StorySchedule::startEnding() {
    if (endingStarted) {
        return false;
    }
    endingStarted = true;
    return true;
}

#pragma once

#include <array>
#include <optional>

#include "core/save_data.h"

// What the story offers next: the talk or diary note that opens once the
// gross production reaches the step's threshold.
struct StoryStep {
    double threshold;
    bool talk;  // else a diary note
    int number;
};

// The step for a story counter, if any. The last talk is told in the second
// round only.
std::optional<StoryStep> storyStepFor(int counter, int round);

inline constexpr int kStorySteps = save::kStorySteps;

// Every step in story order, both rounds' (the story history lists them all).
const std::array<StoryStep, kStorySteps>& storyOrder();

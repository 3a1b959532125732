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

// Where the story stands in a play: the talk or note the icons offer now,
// and whether the ending is due. The counter and the ending's flags live in
// the save; this keeps what the scene has not yet acted on.
class StorySchedule {
public:
    // The round and the ending's flags, from the save.
    void load();
    // The step the gross has reached at the stored counter, which becomes
    // the pending talk or note; none while the gross is short of it.
    std::optional<StoryStep> offer(double gross);
    void setPendingTalk(int talk) { pendingTalk_ = talk; }
    int pendingTalk() const { return pendingTalk_; }
    int pendingNote() const { return pendingNote_; }

    // The last talk opened the ending; the save keeps it until it is shown.
    void openEnding();
    // True once, when the ending is due and not yet seen; it starts then.
    bool takeEnding();
    // True once, for the first play's own ending.
    bool startEnding();
    bool isEndingStarted() const { return endingStarted; }

private:
    int pendingTalk_ = 0;
    int pendingNote_ = 0;
    int round = 1;
    bool endingPending = false;
    bool endingSeen = false;
    bool endingStarted = false;
};

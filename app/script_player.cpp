#include "app/script_player.h"

#include <algorithm>
#include <cmath>

#include "engine/director/director.h"

namespace milfos::app {

namespace {

uint64_t toFrames(double seconds) {
    return static_cast<uint64_t>(std::llround(seconds / kiln::Director::kFrameInterval));
}

}  // namespace

ScriptPlayer::ScriptPlayer(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        expand(command);
    }
    // A tap's end or a drag's moves can fall after later commands.
    std::stable_sort(steps_.begin(), steps_.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
}

void ScriptPlayer::expand(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    uint64_t start = toFrames(command.time);
    auto touchStep = [&](uint64_t frame, kiln::TouchPhase phase, kiln::Vec2 point) {
        Step step;
        step.frame = frame;
        step.kind = command.kind;
        step.phase = phase;
        step.point = point;
        steps_.push_back(step);
    };
    switch (command.kind) {
        case Kind::Tap:
            touchStep(start, kiln::TouchPhase::Began, command.from);
            touchStep(start + 1, kiln::TouchPhase::Ended, command.from);
            return;
        case Kind::Drag: {
            uint64_t frames = std::max<uint64_t>(1, toFrames(command.seconds));
            touchStep(start, kiln::TouchPhase::Began, command.from);
            for (uint64_t i = 1; i <= frames; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(frames);
                touchStep(start + i, kiln::TouchPhase::Moved,
                          command.from + (command.to - command.from) * t);
            }
            touchStep(start + frames, kiln::TouchPhase::Ended, command.to);
            return;
        }
        default: {
            Step step;
            step.frame = start;
            step.kind = command.kind;
            step.seconds = command.seconds;
            step.path = command.path;
            steps_.push_back(step);
        }
    }
}

void ScriptPlayer::beforeFrame(uint64_t frame, ScriptTarget& target) {
    using Kind = ScriptCommand::Kind;
    for (; next_ < steps_.size() && steps_[next_].frame <= frame; ++next_) {
        const Step& step = steps_[next_];
        switch (step.kind) {
            case Kind::Tap:
            case Kind::Drag:
                target.touch(step.phase, step.point);
                break;
            case Kind::Background:
                target.enterBackground();
                break;
            case Kind::Foreground:
                target.enterForeground();
                break;
            case Kind::Clock:
                target.advanceClock(step.seconds);
                break;
            case Kind::Screenshot:
                target.screenshot(step.path);
                break;
            case Kind::Quit:
                target.quit();
                ++next_;
                return;
        }
    }
}

}  // namespace milfos::app

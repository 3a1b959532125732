/*
 * Plays a script into a target by turning the seconds of its commands into frame numbers. Before
 * each frame, beforeFrame starts the commands that are due and runs their due steps one at a time,
 * earliest first. Commands may overlap: a long drag stays in the running list with the frame of
 * its next step while later commands start and end. The commands must come in time order, because
 * only the first one not yet started is looked at.
 */
#include "app/script_player.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/director/director.h"

namespace milfos::app {

namespace {

using Kind = ScriptCommand::Kind;

// Rounds to the nearest frame; cutting off instead could put a time one frame early when the
// division comes out a hair too small.
uint64_t toFrames(double seconds) {
    return static_cast<uint64_t>(std::llround(seconds / kiln::Director::kFrameInterval));
}

uint64_t dragFrames(const ScriptCommand& command) {
    // At least one frame, so a drag of 0 seconds still moves once and the division by frames in
    // run is never by zero.
    return std::max<uint64_t>(1, toFrames(command.seconds));
}

// A tap begins and ends; a drag begins, moves once a frame and ends; any
// other command is one step.
uint64_t stepCount(const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::Tap:
            return 2;
        case Kind::Drag:
            // A drag over 3 frames has 5 steps: the start, three moves and the end.
            return dragFrames(command) + 2;
        default:
            return 1;
    }
}

// The frame of a step, counted from the command's first frame.
uint64_t stepOffset(const ScriptCommand& command, uint64_t step) {
    // The end of a drag shares the frame of its last move: over 3 frames the steps fall on offsets
    // 0, 1, 2, 3 and 3. A tap uses 0 and 1, so it is released one frame after it began.
    return command.kind == Kind::Drag ? std::min(step, dragFrames(command)) : step;
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

bool ScriptPlayer::run(const Running& running, ScriptTarget& target) const {
    const ScriptCommand& command = commands_[running.command];
    switch (command.kind) {
        case Kind::Tap:
            target.touch(running.step == 0 ? kiln::TouchPhase::Began : kiln::TouchPhase::Ended,
                         command.from);
            break;
        case Kind::Drag: {
            const uint64_t frames = dragFrames(command);
            if (running.step == 0) {
                target.touch(kiln::TouchPhase::Began, command.from);
            } else if (running.step <= frames) {
                // Runs from 1/frames up to 1, so the last move already reaches the end point
                // before the touch ends there.
                float t = static_cast<float>(running.step) / static_cast<float>(frames);
                target.touch(kiln::TouchPhase::Moved,
                             command.from + (command.to - command.from) * t);
            } else {
                target.touch(kiln::TouchPhase::Ended, command.to);
            }
            break;
        }
        case Kind::Wheel:
            target.wheel(command.from, command.notches);
            break;
        case Kind::Key:
            target.key(command.key);
            break;
        case Kind::Background:
            target.enterBackground();
            break;
        case Kind::Foreground:
            target.enterForeground();
            break;
        case Kind::Clock:
            target.advanceClock(command.seconds);
            break;
        case Kind::Screenshot:
            target.screenshot(command.path);
            break;
        case Kind::Quit:
            target.quit();
            return false;
    }
    return true;
}

void ScriptPlayer::beforeFrame(uint64_t frame, ScriptTarget& target) {
    // Each pass starts one command or runs one step, then looks again, since either can change
    // which step is earliest. If frames were skipped, the steps missed are made up in time order.
    for (;;) {
        // The earliest due step of the running commands; on a tie the one
        // first in the file.
        std::optional<std::size_t> earliest;
        for (std::size_t i = 0; i < running_.size(); ++i) {
            // The strict comparison keeps the first of equals, and that is file order, because
            // commands are added in that order and erasing keeps it.
            if (running_[i].due <= frame &&
                (!earliest || running_[i].due < running_[*earliest].due)) {
                earliest = i;
            }
        }
        // A command not yet started comes later in the file than all running ones.
        if (next_ < commands_.size()) {
            const uint64_t start = toFrames(commands_[next_].time);
            // On a tie the running step goes first: a drag's move due on frame 10 comes before a
            // tap that starts on frame 10.
            if (start <= frame && (!earliest || start < running_[*earliest].due)) {
                running_.push_back({next_, start, 0, start});
                ++next_;
                continue;
            }
        }
        if (!earliest) {
            return;
        }
        Running& running = running_[*earliest];
        const bool goOn = run(running, target);
        // Refers to the script's own list, so it stays good when the running entry is erased
        // below; running does not.
        const ScriptCommand& command = commands_[running.command];
        if (++running.step == stepCount(command)) {
            running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(*earliest));
        } else {
            running.due = running.start + stepOffset(command, running.step);
        }
        // After a quit nothing more is sent in this frame, even if other steps are due. The quit
        // has already been taken off the running list, so a further call would not repeat it.
        if (!goOn) {
            return;
        }
    }
}

}  // namespace milfos::app

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/event/touch.h"

namespace milfos::app {

// What a script can do to a run.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual void touch(kiln::TouchPhase phase, kiln::Vec2 designPoint) = 0;
    virtual void wheel(kiln::Vec2 designPoint, float notches) = 0;
    virtual void key(kiln::Key key) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    virtual void advanceClock(double seconds) = 0;
    virtual void screenshot(const std::string& path) = 0;
    virtual void quit() = 0;
};

// Plays a script frame by frame: a command at T seconds acts just before the
// frame that starts at T (to the nearest frame of 1/60 s). A tap ends one frame
// after it begins; a drag moves once a frame and ends where it arrives. Steps
// are made as they fall due, so a drag of any length costs no memory ahead.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands);

    // Runs every step due before the given frame (0 is the first): in frame
    // order, and within a frame in the order of the commands in the file.
    void beforeFrame(uint64_t frame, ScriptTarget& target);
    bool done() const { return next_ >= commands_.size() && running_.empty(); }

private:
    // A started command whose steps are not all run yet.
    struct Running {
        std::size_t command = 0;
        uint64_t start = 0;  // frame of its first step
        uint64_t step = 0;   // the next one to run
        uint64_t due = 0;    // the frame of that step
    };
    // Runs one step; false when it ends the run.
    bool run(const Running& running, ScriptTarget& target) const;

    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;          // the first command not yet started
    std::vector<Running> running_;  // in file order
};

}  // namespace milfos::app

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
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    virtual void advanceClock(double seconds) = 0;
    virtual void screenshot(const std::string& path) = 0;
    virtual void quit() = 0;
};

// Plays a script frame by frame: a command at T seconds acts just before the
// frame that starts at T (to the nearest frame of 1/60 s). A tap ends one frame
// after it begins; a drag moves once a frame and ends where it arrives.
class ScriptPlayer {
public:
    explicit ScriptPlayer(const std::vector<ScriptCommand>& commands);

    // Runs every step due before the given frame (0 is the first).
    void beforeFrame(uint64_t frame, ScriptTarget& target);
    bool done() const { return next_ >= steps_.size(); }

private:
    struct Step {
        uint64_t frame = 0;
        ScriptCommand::Kind kind = ScriptCommand::Kind::Quit;
        kiln::TouchPhase phase = kiln::TouchPhase::Began;
        kiln::Vec2 point;
        double seconds = 0;
        std::string path;
    };
    void expand(const ScriptCommand& command);

    std::vector<Step> steps_;  // ordered by frame, file order within a frame
    std::size_t next_ = 0;
};

}  // namespace milfos::app

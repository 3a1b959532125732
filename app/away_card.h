#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kiln {
class Director;
}

namespace host {
class DesktopHost;
}

namespace milfos::app {

// True while the player sees the main game with nothing over it: no change
// of scene, no screen or popup, no full-screen ad, the app not away.
bool mainGameInSight(kiln::Director& director);

// The "while you were away" card waits until the main game is in sight (a
// relaunch comes back on the splash and the title, a return may come back
// under a movie), so that its few seconds are seen.
class AwayCard {
public:
    // A newer card replaces one still waiting.
    void hold(std::vector<std::string> lines) { lines_ = std::move(lines); }
    bool waiting() const { return lines_.has_value(); }
    // Once a frame: shows a waiting card through the host once it can be seen.
    void update(kiln::Director& director, host::DesktopHost& host);

private:
    std::optional<std::vector<std::string>> lines_;
};

}  // namespace milfos::app

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/autoplay_profile.h"
#include "app/pace_log.h"
#include "engine/base/geometry.h"

class ItemShop;
class MainGame;

namespace kiln {
class Node;
class Scene;
}  // namespace kiln

namespace milfos::app {

class Session;
class ScriptTarget;

// Plays a session's game as a player of the profile would, through the same
// input as a script: it looks in the running scene for what a player would
// tap, taps its centre, and reads the counters it reports. Between sessions
// the game goes to the background and the clock jumps.
class Autoplayer {
public:
    struct Limits {
        std::optional<double> gameSeconds;
        int endings = 2;  // stop at this round's ending
    };
    Autoplayer(Session& session, AutoplayProfile profile, Limits limits);

    // Plays until a limit, the second ending or a quit; progress on stderr.
    PaceLog run();

private:
    void act();
    // What to tap now, with the frames to wait after the tap.
    std::optional<std::pair<kiln::Vec2, int>> choose(kiln::Scene& scene, MainGame* game);
    std::optional<std::pair<kiln::Vec2, int>> chooseFactory(MainGame& game);
    std::optional<std::pair<kiln::Vec2, int>> chooseInShop(kiln::Scene& scene, ItemShop& shop,
                                                           double stock);
    void tap(kiln::Vec2 point, int wait);
    void scrollToward(float worldY);
    void observe();
    void endSession();
    void addRow(std::string event);
    void progress(bool force);

    Session& session_;
    ScriptTarget& input_;
    AutoplayProfile profile_;
    Limits limits_;
    PaceLog log_;
    std::optional<kiln::Vec2> pendingEnd_;
    int cooldown_ = 0;
    double sessionElapsed_ = 0;
    double nextMinute_ = 0;
    double lastStep_ = 0;
    int lastCounter_ = -1;
    int lastRound_ = 0;
    bool endingShown_ = false;
    bool boughtInPopup_ = false;
    bool boughtItem_ = false;
    double nextShop_ = 0;
    std::string lastStoryScreen_ = "opening";
    double lastProgressWall_ = -1;
};

}  // namespace milfos::app

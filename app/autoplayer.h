#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay_profile.h"
#include "app/autoplay_purchase.h"
#include "app/pace_log.h"
#include "app/scene_look.h"
#include "engine/base/geometry.h"
#include "game/items/item_record.h"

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

    // What the player does next: a tap with the frames to wait after it, a
    // turn of the wheel, or the back key.
    struct Move {
        enum class Kind { Tap, Wheel, Back };
        Kind kind = Kind::Tap;
        kiln::Vec2 point;
        float notches = 0;
        int wait = 0;
    };
    // The part of the screen where a tap may land, bottom to top.
    struct Band {
        float low = 0;
        float high = 0;
    };

private:
    void act();
    std::optional<Move> choose(kiln::Scene& scene, MainGame* game);
    std::optional<Move> chooseInShop(MainGame& game, ItemShop& shop);
    std::optional<Move> tapNamed(std::string_view name, Band band, int wait) const;
    static std::optional<Move> reach(const kiln::Node& node, Band band, int wait,
                                     kiln::Vec2 spot = {0.5f, 0.5f});
    int tapWait() const;
    std::optional<Purchase> bestPurchase(MainGame& game);
    double income() const;
    void noteShop(ItemShop& shop);
    void observe();
    void endSession();
    void addRow(std::string event);
    void progress(bool force);

    Session& session_;
    ScriptTarget& input_;
    AutoplayProfile profile_;
    Limits limits_;
    IncomeShares shares_;
    PaceLog log_;
    SceneLook look_;
    std::optional<kiln::Vec2> pendingEnd_;
    int cooldown_ = 0;
    double sessionElapsed_ = 0;
    double nextMinute_ = 0;
    double lastStep_ = 0;
    double lastStepPlayed_ = 0;
    int lastCounter_ = -1;
    int lastRound_ = 0;
    std::weak_ptr<kiln::Node> watchedScene_;
    // The submarine being tapped, until the next look round.
    std::weak_ptr<const kiln::Node> tapping_;
    double nextLook_ = 0;
    bool endingShown_ = false;
    bool boughtInPopup_ = false;
    bool boughtItem_ = false;
    double nextShop_ = 0;
    // The items on sale when the shop was last open, and how many are owned.
    std::vector<ItemRecord> onSale_;
    int itemsOwned_ = 0;
    std::string lastStoryScreen_ = "opening";
    double lastProgressWall_ = -1;
};

}  // namespace milfos::app

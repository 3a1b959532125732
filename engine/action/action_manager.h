#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action/running_intervals.h"

namespace kiln {

class Action;
class Node;

// Steps every running action once a frame. Targets that are not running are
// skipped (paused). Removing actions or nodes from inside an action is safe.
//
// The running actions of all targets sit in one array, grouped by target in
// the order the targets got their first action, so a frame is one walk over
// it. Removed actions are only marked during a frame and dropped after it.
// Each entry also keeps the intervals its action is made of, so in a frame
// where none of them ends only those are stepped, not the composites.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target now; it is first stepped in the next update.
    // An action that is already running is copied, not shared.
    Action* addAction(std::shared_ptr<Action> action, Node* target);
    void removeAction(Action* action);
    // Removes the first action with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;
    void update(float dt);

    // The node calls this when it leaves the running tree. If one of its own
    // actions is stepping, the node is kept alive until that step returns.
    void targetLeaving(Node* target);

private:
    struct Entry {
        Node* target = nullptr;
        std::shared_ptr<Action> action;
        std::uint64_t rank = 0;      // the target's place in the stepping order
        RunningIntervals intervals;  // empty: step the action as a whole
        bool removed = false;
    };
    struct Target {
        std::uint64_t rank = 0;
        std::size_t entries = 0;  // stored entries, removed ones included
    };

    // Calls fn(entry) for the target's entries in the order they were added
    // until it returns true.
    template <typename Self, typename Fn>
    static void forEachEntry(Self& self, const Node* target, Fn fn);
    // Inserts after the entries of the same rank.
    void place(Entry entry);
    void markRemoved(Entry& entry);
    // Steps the action itself, and notes the intervals it is then made of.
    void stepWhole(Entry& entry, float dt);
    // Outside a pass: drops removed entries and places the actions added during one.
    void settle();

    std::vector<Entry> entries_;  // sorted by rank; the order of adding within a rank
    std::vector<Entry> added_;    // added during the pass: first stepped in the next one
    std::unordered_map<const Node*, Target> targets_;
    std::uint64_t nextRank_ = 0;
    std::size_t removed_ = 0;  // entries marked and not yet dropped
    bool updating_ = false;
    Node* stepping_ = nullptr;
    std::shared_ptr<Node> keep_;
};

}  // namespace kiln

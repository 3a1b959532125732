#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kiln {

class Action;
class Node;

// Steps every running action once a frame. Targets that are not running are
// skipped (paused). Removing actions or nodes from inside an action is safe.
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

private:
    struct Entry {
        std::shared_ptr<Action> action;
        bool removed = false;
        bool pending = false;  // added during a pass: first stepped in the next one
    };
    struct Target {
        Node* node = nullptr;
        std::vector<Entry> entries;
    };
    using Doomed = std::vector<std::shared_ptr<Action>>;

    void stepTarget(Target& target, float dt);
    // Outside a pass, drops the target's removed entries (and the target once it has none).
    void sweepTarget(const Node* key, Doomed& doomed);
    void sweep(Doomed& doomed);

    std::unordered_map<const Node*, Target> targets_;
    std::vector<const Node*> order_;  // targets in the order they got their first action
    bool updating_ = false;
};

}  // namespace kiln

#include "engine/action/action_manager.h"

#include <algorithm>
#include <utility>

#include "engine/action/action.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace kiln {

// Actions are destroyed only once the containers are consistent again: a
// dying action may hold the last reference to a node, whose destructor calls
// back into the manager.

ActionManager::~ActionManager() {
    auto doomed = std::move(targets_);
    targets_.clear();
    order_.clear();
}

Action* ActionManager::addAction(std::shared_ptr<Action> action, Node* target) {
    if (!action || !target) {
        return nullptr;
    }
    if (action->getTarget()) {
        // One action object can drive one node only; a second run gets its own copy.
        logLine("action already running on a node: running a copy of it");
        action = action->clone();
    }
    auto [it, inserted] = targets_.try_emplace(target);
    if (inserted) {
        order_.push_back(target);
    }
    Target& record = it->second;
    record.node = target;
    Action* raw = action.get();
    record.entries.push_back({std::move(action), false, updating_});
    raw->startWithTarget(target);
    return raw;
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    const Node* key = action->getTarget();
    auto it = targets_.find(key);
    if (it == targets_.end()) {
        return;
    }
    for (Entry& entry : it->second.entries) {
        if (!entry.removed && entry.action.get() == action) {
            entry.removed = true;
            action->stop();
            break;
        }
    }
    Doomed doomed;
    sweepTarget(key, doomed);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        return;
    }
    for (Entry& entry : it->second.entries) {
        if (!entry.removed && entry.action->getTag() == tag) {
            entry.removed = true;
            entry.action->stop();
            break;
        }
    }
    Doomed doomed;
    sweepTarget(target, doomed);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        return;
    }
    for (Entry& entry : it->second.entries) {
        if (!entry.removed) {
            entry.removed = true;
            entry.action->stop();
        }
    }
    Doomed doomed;
    sweepTarget(target, doomed);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        return nullptr;
    }
    for (const Entry& entry : it->second.entries) {
        if (!entry.removed && entry.action->getTag() == tag) {
            return entry.action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) {
        return 0;
    }
    return static_cast<std::size_t>(std::ranges::count_if(
        it->second.entries, [](const Entry& entry) { return !entry.removed; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const auto& [key, target] : targets_) {
        count += getNumberOfRunningActionsInTarget(key);
    }
    return count;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Targets are never erased during the pass, so the references stay valid;
    // targets added by the pass are appended and only hold pending entries.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        auto it = targets_.find(order_[i]);
        if (it != targets_.end()) {
            stepTarget(it->second, dt);
        }
    }
    updating_ = false;
    Doomed doomed;
    sweep(doomed);
}

void ActionManager::stepTarget(Target& target, float dt) {
    // Entries of a destroyed node are all removed, so a live entry means a live node.
    auto live = [&target](std::size_t i) {
        const Entry& entry = target.entries[i];
        return !entry.removed && !entry.pending;
    };
    std::size_t count = target.entries.size();
    std::size_t first = 0;
    while (first < count && !live(first)) {
        ++first;
    }
    if (first == count || !target.node->isRunning()) {
        return;
    }
    // Keeps the node alive while one of its actions removes it.
    std::shared_ptr<Node> keep = target.node->weak_from_this().lock();
    for (std::size_t i = first; i < count; ++i) {
        if (!live(i)) {
            continue;
        }
        if (!target.node->isRunning()) {
            break;
        }
        std::shared_ptr<Action> action = target.entries[i].action;
        action->step(dt);
        Entry& entry = target.entries[i];
        if (!entry.removed && action->isDone()) {
            entry.removed = true;
            action->stop();
        }
    }
}

void ActionManager::sweepTarget(const Node* key, Doomed& doomed) {
    if (updating_) {
        return;
    }
    auto it = targets_.find(key);
    if (it == targets_.end()) {
        return;
    }
    std::vector<Entry>& entries = it->second.entries;
    for (Entry& entry : entries) {
        if (entry.removed) {
            doomed.push_back(std::move(entry.action));
        }
    }
    std::erase_if(entries, [](const Entry& entry) { return entry.removed; });
    if (entries.empty()) {
        targets_.erase(it);
        std::erase(order_, key);
    }
}

void ActionManager::sweep(Doomed& doomed) {
    for (auto it = targets_.begin(); it != targets_.end();) {
        std::vector<Entry>& entries = it->second.entries;
        for (Entry& entry : entries) {
            entry.pending = false;
            if (entry.removed) {
                doomed.push_back(std::move(entry.action));
            }
        }
        std::erase_if(entries, [](const Entry& entry) { return entry.removed; });
        it = entries.empty() ? targets_.erase(it) : std::next(it);
    }
    std::erase_if(order_, [this](const Node* key) { return !targets_.contains(key); });
}

}  // namespace kiln

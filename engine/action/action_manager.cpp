#include "engine/action/action_manager.h"

#include <algorithm>
#include <utility>

#include "engine/action/action_interval.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace kiln {

namespace {

// Whether no interval ends in a step of dt: all of them are asked, so the
// answer comes without a branch on each.
bool noneEnds(const RunningIntervals& intervals, float dt) {
    bool runs = true;
    for (const ActionInterval* interval : intervals) {
        runs &= interval->runsOn(dt);
    }
    return runs;
}

}  // namespace

// Actions are destroyed only once the containers are consistent again: a
// dying action may hold the last reference to a node, whose destructor calls
// back into the manager.

ActionManager::~ActionManager() {
    // The locals are destroyed while the emptied members still exist, so a node that calls back
    // finds no entries.
    auto doomed = std::move(entries_);
    auto doomedAdded = std::move(added_);
    entries_.clear();
    added_.clear();
    targets_.clear();
}

Action* ActionManager::addAction(std::shared_ptr<Action> action, Node* target) {
    if (!action || !target) {
        return nullptr;
    }
    if (action->getTarget()) {
        // One action object can drive one node only; a second run gets its own copy.
        logLine("action already running on a node: running a copy of it");
        // The returned pointer is then the copy's, so a caller must use that one to remove the
        // action later.
        action = action->clone();
    }
    auto [it, inserted] = targets_.try_emplace(target);
    if (inserted) {
        // A node whose entries have all gone gets a new, higher rank next time and is stepped
        // after the nodes already there.
        it->second.rank = nextRank_++;
    }
    ++it->second.entries;
    Action* raw = action.get();
    Entry entry{target, std::move(action), it->second.rank, {}, false};
    // An insertion into entries_ now would invalidate the references that update is using.
    if (updating_) {
        added_.push_back(std::move(entry));
    } else {
        place(std::move(entry));
    }
    raw->startWithTarget(target);
    return raw;
}

template <typename Self, typename Fn>
void ActionManager::forEachEntry(Self& self, const Node* target, Fn fn) {
    auto it = self.targets_.find(target);
    if (it == self.targets_.end()) {
        return;
    }
    const auto rank = it->second.rank;
    auto stored = std::lower_bound(self.entries_.begin(), self.entries_.end(), rank,
                                   [](const Entry& e, const auto& r) { return e.rank < r; });
    for (; stored != self.entries_.end() && stored->rank == rank; ++stored) {
        if (fn(*stored)) {
            return;
        }
    }
    // Added during this pass, so after every stored entry of the target.
    for (auto& entry : self.added_) {
        if (entry.target == target && fn(entry)) {
            return;
        }
    }
}

void ActionManager::place(Entry entry) {
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.rank,
                               [](const auto& rank, const Entry& e) { return rank < e.rank; });
    entries_.insert(at, std::move(entry));
}

void ActionManager::markRemoved(Entry& entry) {
    // Set before stop(), so a call back into the manager from there already skips this entry and
    // cannot count it twice.
    entry.removed = true;
    ++removed_;
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    // The search starts from the action's own target, so an action whose target stop() has cleared
    // is not found and nothing happens.
    forEachEntry(*this, action->getTarget(), [this, action](Entry& entry) {
        if (entry.removed || entry.action.get() != action) {
            return false;
        }
        markRemoved(entry);
        return true;
    });
    // Outside an update this may destroy the action, so the caller's pointer may no longer be
    // valid on return.
    settle();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    forEachEntry(*this, target, [this, tag](Entry& entry) {
        if (entry.removed || entry.action->getTag() != tag) {
            return false;
        }
        markRemoved(entry);
        return true;
    });
    settle();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    forEachEntry(*this, target, [this](Entry& entry) {
        if (!entry.removed) {
            markRemoved(entry);
        }
        return false;
    });
    settle();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Action* found = nullptr;
    forEachEntry(*this, target, [tag, &found](const Entry& entry) {
        if (!entry.removed && entry.action->getTag() == tag) {
            found = entry.action.get();
        }
        return found != nullptr;
    });
    return found;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    std::size_t count = 0;
    forEachEntry(*this, target, [&count](const Entry& entry) {
        count += entry.removed ? 0 : 1;
        return false;
    });
    return count;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    // removed_ counts marked entries in both lists: 5 stored and 1 added with 2 marked give 4.
    return entries_.size() + added_.size() - removed_;
}

void ActionManager::stepWhole(Entry& entry, float dt) {
    Action& action = *entry.action;
    action.step(dt);
    // The step may have removed its own action, and marking the entry again would upset the
    // counts.
    if (entry.removed) {
        return;
    }
    if (action.isDone()) {
        markRemoved(entry);
        return;
    }
    entry.intervals.clear();
    if (!action.listRunningIntervals(entry.intervals)) {
        // A failed listing may have added some intervals already. An empty list makes the next
        // update step the whole action.
        entry.intervals.clear();
    }
}

void ActionManager::update(float dt) {
    if (updating_) {
        return;
    }
    updating_ = true;
    // Nothing is inserted into or erased from entries_ during the pass, so the
    // references stay valid.
    for (Entry& entry : entries_) {
        // A destroyed node's entries are all removed, so a live entry means a
        // live node. Its running flag is read for each entry rather than kept
        // for a run of entries of one node: the targets change too irregularly
        // for a branch on that to be foreseen.
        if (entry.removed || !entry.target->isRunning()) {
            continue;
        }
        stepping_ = entry.target;
        // While none of an entry's intervals ends, stepping just those is the whole step.
        if (entry.intervals.empty() || !noneEnds(entry.intervals, dt)) {
            stepWhole(entry, dt);
        } else {
            for (ActionInterval* interval : entry.intervals) {
                interval->advance(dt);
                if (entry.removed) {
                    break;
                }
            }
        }
        if (keep_) {
            // It left the tree in that step, and may die once let go.
            keep_.reset();
        }
    }
    stepping_ = nullptr;
    updating_ = false;
    settle();
}

// Holds a node that leaves the tree during its own action's step, so it is not destroyed under
// that step. The lock gives null for a node that no shared_ptr owns.
void ActionManager::targetLeaving(Node* target) {
    if (target == stepping_ && !keep_) {
        keep_ = target->weak_from_this().lock();
    }
}

void ActionManager::settle() {
    if (updating_ || (removed_ == 0 && added_.empty())) {
        return;
    }
    std::vector<std::shared_ptr<Action>> doomed;
    auto drop = [this, &doomed](Entry& entry) {
        doomed.push_back(std::move(entry.action));
        auto it = targets_.find(entry.target);
        if (--it->second.entries == 0) {
            targets_.erase(it);
        }
    };
    if (removed_ > 0) {
        auto kept = std::find_if(entries_.begin(), entries_.end(),
                                 [](const Entry& e) { return e.removed; });
        for (auto it = kept; it != entries_.end(); ++it) {
            if (it->removed) {
                drop(*it);
            } else {
                *kept++ = std::move(*it);
            }
        }
        entries_.erase(kept, entries_.end());
        std::erase_if(added_, [&drop](Entry& entry) {
            if (entry.removed) {
                drop(entry);
            }
            return entry.removed;
        });
        removed_ = 0;
    }
    for (Entry& entry : added_) {
        place(std::move(entry));
    }
    added_.clear();
}

}  // namespace kiln

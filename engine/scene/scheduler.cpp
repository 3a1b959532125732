/*
 * Drives the per-frame updates and timed callbacks of nodes. A pass walks all updates first and
 * then all timers, in the order they were added. While it runs, additions go to the pending lists
 * and removals only set a flag, so indexes and references into the main lists stay valid. The end
 * of the pass sweeps the flagged entries and then appends the pending ones. Around each call,
 * enter and leave mark the node being stepped, which targetLeaving uses to keep it alive.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/node.h"

namespace kiln {

void Scheduler::scheduleUpdate(Node* target) {
    // A flagged entry does not count as live, so a node that unschedules and reschedules itself
    // within one pass gets a fresh entry.
    auto live = [target](const Update& u) { return u.target == target && !u.removed; };
    if (std::any_of(updates_.begin(), updates_.end(), live)) {
        return;
    }
    (updating_ ? pendingUpdates_ : updates_).push_back({target, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (Update& u : updates_) {
        if (u.target == target && !u.removed) {
            u.removed = true;
            updatesRemoved_ = true;
        }
    }
    // Pending entries are never walked, so they can be erased at once instead of being flagged.
    std::erase_if(pendingUpdates_, [target](const Update& u) { return u.target == target; });
}

void Scheduler::schedule(Node* target, std::function<void(float)> callback, float interval,
                         bool repeat, const std::string& key) {
    // One target and key pair has one live timer: scheduling it again replaces the callback and
    // restarts the elapsed time from 0.
    unschedule(target, key);
    Timer timer;
    timer.target = target;
    timer.callback = std::move(callback);
    timer.interval = std::max(0.0f, interval);
    timer.repeat = repeat;
    timer.key = key;
    (updating_ ? pendingTimers_ : timers_).push_back(std::move(timer));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (Timer& t : timers_) {
        if (t.target == target && t.key == key && !t.removed) {
            t.removed = true;
            timersRemoved_ = true;
        }
    }
    std::erase_if(pendingTimers_,
                  [&](const Timer& t) { return t.target == target && t.key == key; });
}

void Scheduler::unscheduleAll(Node* target) {
    unscheduleUpdate(target);
    for (Timer& t : timers_) {
        if (t.target == target && !t.removed) {
            t.removed = true;
            timersRemoved_ = true;
        }
    }
    std::erase_if(pendingTimers_, [target](const Timer& t) { return t.target == target; });
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    auto match = [&](const Timer& t) { return t.target == target && t.key == key && !t.removed; };
    return std::any_of(timers_.begin(), timers_.end(), match) ||
           std::any_of(pendingTimers_.begin(), pendingTimers_.end(), match);
}

void Scheduler::targetLeaving(Node* target) {
    // Only the node whose call is running needs holding; a second leave during the same call finds
    // keep_ already set.
    if (target == stepping_ && !keep_) {
        keep_ = target->weak_from_this().lock();
    }
}

void Scheduler::enter(Node* target) {
    stepping_ = target;
}

void Scheduler::leave() {
    stepping_ = nullptr;
    keep_.reset();  // a node that left in its own call may die here
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Indexes, not iterators: nothing is appended to these lists during the pass.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Node* target = updates_[i].target;
        // The flag is tested before the target is touched, as the raw pointer of a removed entry
        // may outlive its node.
        if (updates_[i].removed || !target->isRunning()) {
            continue;
        }
        enter(target);
        target->update(dt);
        leave();
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.removed || !t.target->isRunning()) {
            continue;
        }
        t.elapsed += dt;
        if (t.elapsed < t.interval) {
            continue;
        }
        float elapsed = t.elapsed;
        // The excess carries over: with interval 0.5 and elapsed 0.6, the callback gets 0.6 and
        // the next round starts at 0.1. A timer fires at most once per pass, however long dt is.
        t.elapsed = t.interval > 0 ? t.elapsed - t.interval : 0;
        if (!t.repeat) {
            // Flagged before the call, so isScheduled is already false inside a one-shot callback,
            // which may schedule the same key again.
            t.removed = true;
            timersRemoved_ = true;
        }
        // The inner block destroys the callback copy, with whatever it captured, before leave can
        // release the node.
        enter(t.target);
        {
            auto callback = t.callback;  // the entry may be unscheduled inside
            callback(elapsed);
        }
        leave();
    }
    updating_ = false;
    if (updatesRemoved_) {
        std::erase_if(updates_, [](const Update& u) { return u.removed; });
        updatesRemoved_ = false;
    }
    if (timersRemoved_) {
        std::erase_if(timers_, [](const Timer& t) { return t.removed; });
        timersRemoved_ = false;
    }
    updates_.insert(updates_.end(), pendingUpdates_.begin(), pendingUpdates_.end());
    pendingUpdates_.clear();
    timers_.insert(timers_.end(), std::make_move_iterator(pendingTimers_.begin()),
                   std::make_move_iterator(pendingTimers_.end()));
    pendingTimers_.clear();
}

}  // namespace kiln

#include "engine/scene/scheduler.h"

#include <algorithm>
#include <memory>

#include "engine/scene/node.h"

namespace kiln {

namespace {

// Holds the target alive for the length of its callback.
std::shared_ptr<Node> lockTarget(Node* target) {
    return target->weak_from_this().lock();
}

}  // namespace

void Scheduler::scheduleUpdate(Node* target) {
    auto live = [target](const Entry& e) { return e.target == target && !e.removed; };
    if (std::any_of(updates_.begin(), updates_.end(), live)) {
        return;
    }
    Entry entry;
    entry.target = target;
    if (updating_) {
        pending_.push_back(std::move(entry));
    } else {
        updates_.push_back(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (Entry& e : updates_) {
        if (e.target == target) {
            e.removed = true;
        }
    }
    std::erase_if(pending_, [target](const Entry& e) { return e.target == target && !e.callback; });
}

void Scheduler::schedule(Node* target, std::function<void(float)> callback, float interval,
                         bool repeat, const std::string& key) {
    unschedule(target, key);
    Entry entry;
    entry.target = target;
    entry.callback = std::move(callback);
    entry.interval = std::max(0.0f, interval);
    entry.repeat = repeat;
    entry.key = key;
    if (updating_) {
        pending_.push_back(std::move(entry));
    } else {
        timers_.push_back(std::move(entry));
    }
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (Entry& e : timers_) {
        if (e.target == target && e.key == key) {
            e.removed = true;
        }
    }
    std::erase_if(pending_,
                  [&](const Entry& e) { return e.target == target && e.key == key && e.callback; });
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto* list : {&updates_, &timers_}) {
        for (Entry& e : *list) {
            if (e.target == target) {
                e.removed = true;
            }
        }
    }
    std::erase_if(pending_, [target](const Entry& e) { return e.target == target; });
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    auto match = [&](const Entry& e) { return e.target == target && e.key == key && !e.removed; };
    return std::any_of(timers_.begin(), timers_.end(), match) ||
           std::any_of(pending_.begin(), pending_.end(), match);
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Indexes, not iterators: nothing is appended to these lists during the pass.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Node* target = updates_[i].target;
        if (updates_[i].removed || !target->isRunning()) {
            continue;
        }
        auto alive = lockTarget(target);
        target->update(dt);
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Entry& e = timers_[i];
        if (e.removed || !e.target->isRunning()) {
            continue;
        }
        e.elapsed += dt;
        if (e.elapsed < e.interval) {
            continue;
        }
        float elapsed = e.elapsed;
        e.elapsed = e.interval > 0 ? e.elapsed - e.interval : 0;
        if (!e.repeat) {
            e.removed = true;
        }
        auto alive = lockTarget(e.target);
        auto callback = e.callback;  // the entry may be unscheduled inside
        callback(elapsed);
    }
    updating_ = false;
    std::erase_if(updates_, [](const Entry& e) { return e.removed; });
    std::erase_if(timers_, [](const Entry& e) { return e.removed; });
    for (Entry& e : pending_) {
        (e.callback ? timers_ : updates_).push_back(std::move(e));
    }
    pending_.clear();
}

}  // namespace kiln

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiln {

class Node;

// Per-frame updates, interval and one-shot schedules of nodes. Entries of
// targets that are not running are skipped (paused). Entries added during a
// pass wait for the next frame; removed ones are skipped and swept afterwards.
class Scheduler {
public:
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    // interval 0 means every frame; repeat false runs once after the delay.
    void schedule(Node* target, std::function<void(float)> callback, float interval, bool repeat,
                  const std::string& key);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void update(float dt);

    // The node calls this when it leaves the running tree. If its own update
    // or callback is running, the node is kept alive until that call returns.
    void targetLeaving(Node* target);

private:
    // The per-frame updates are walked every frame: kept small and apart.
    struct Update {
        Node* target = nullptr;
        bool removed = false;
    };
    struct Timer {
        Node* target = nullptr;
        std::function<void(float)> callback;
        float interval = 0;
        float elapsed = 0;
        bool repeat = true;
        std::string key;
        bool removed = false;
    };
    void enter(Node* target);
    void leave();

    std::vector<Update> updates_;
    std::vector<Timer> timers_;
    std::vector<Update> pendingUpdates_;
    std::vector<Timer> pendingTimers_;
    bool updating_ = false;
    bool updatesRemoved_ = false;
    bool timersRemoved_ = false;
    Node* stepping_ = nullptr;
    std::shared_ptr<Node> keep_;
};

}  // namespace kiln

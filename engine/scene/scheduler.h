#pragma once

#include <cstdint>
#include <functional>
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

private:
    struct Entry {
        Node* target = nullptr;
        std::function<void(float)> callback;  // empty for the per-frame update
        float interval = 0;
        float elapsed = 0;
        bool repeat = true;
        std::string key;
        bool removed = false;
    };
    std::vector<Entry> updates_;
    std::vector<Entry> timers_;
    std::vector<Entry> pending_;
    bool updating_ = false;
};

}  // namespace kiln

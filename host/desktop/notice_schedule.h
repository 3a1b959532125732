#pragma once

#include <map>
#include <string>
#include <vector>

namespace host {

// The local notifications the game has scheduled and not cancelled, by id.
class NoticeSchedule {
public:
    struct Notice {
        int id = 0;
        double due = 0;  // wall clock, seconds since the epoch
        std::string text;
    };

    // A second notice under the same id replaces the first.
    void add(int id, double due, std::string text);
    void cancel(int id);
    void clear();
    // Removes and returns the notices due at now, earliest first.
    std::vector<Notice> takeDue(double now);
    const std::map<int, Notice>& pending() const { return pending_; }

private:
    std::map<int, Notice> pending_;
};

}  // namespace host

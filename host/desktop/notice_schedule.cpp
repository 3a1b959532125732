/*
 * Keeps notices in a map by id until they are cancelled, cleared or taken as due.
 */
#include "host/desktop/notice_schedule.h"

#include <algorithm>

namespace host {

void NoticeSchedule::add(int id, double due, std::string text) {
    pending_.insert_or_assign(id, Notice{id, due, std::move(text)});
}

void NoticeSchedule::cancel(int id) {
    pending_.erase(id);
}

void NoticeSchedule::clear() {
    pending_.clear();
}

std::vector<NoticeSchedule::Notice> NoticeSchedule::takeDue(double now) {
    std::vector<Notice> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.due <= now) {
            // Moved out before the erase destroys the entry; erase then gives the next position.
            due.push_back(std::move(it->second));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // The map is walked by id, so a stable sort leaves notices due at the same moment in id order.
    std::stable_sort(due.begin(), due.end(),
                     [](const Notice& a, const Notice& b) { return a.due < b.due; });
    return due;
}

}  // namespace host

#pragma once

#include <memory>
#include <unordered_map>

namespace host {

// Objects handed across the host boundary as small ids, never as addresses.
// Ids start at 1 and are not reused, so a stale id finds nothing; 0 is "none".
// The table does not own: an object that is gone is not found.
template <class T>
class HandleTable {
public:
    int add(std::weak_ptr<T> object) {
        int id = next_++;
        objects_.emplace(id, std::move(object));
        return id;
    }

    std::shared_ptr<T> find(int id) const {
        auto it = objects_.find(id);
        return it == objects_.end() ? nullptr : it->second.lock();
    }

    void remove(int id) { objects_.erase(id); }

private:
    std::unordered_map<int, std::weak_ptr<T>> objects_;
    int next_ = 1;
};

}  // namespace host

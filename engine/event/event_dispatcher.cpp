/*
 * Keeps custom, touch and key listeners in three lists that share one id counter, and delivers
 * events to them. A dispatch first fixes whom to ask and in what order, so callbacks may add or
 * remove listeners while it runs; the removed flag or a fresh lookup by id stops calls to those
 * that have gone. A touch's Began is offered from front to back, and the ids that accept it are
 * kept in claimed_, which alone receive its later phases. Wheel turns and keys claim nothing and
 * end at the first listener that returns true.
 */
#include "engine/event/event_dispatcher.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace kiln {

namespace {

// Fixed priorities below 0, then node listeners from front to back, then
// fixed priorities above 0. A snapshot: the entries stay alive through a
// dispatch even when removed during it. Node listeners are placed by their
// nodes' draw-order keys, so only the listening nodes' paths are looked at,
// not the whole scene; those outside the roots or hidden are left out.
template <class Entry>
std::vector<std::shared_ptr<Entry>> dispatchOrder(
    const std::vector<std::shared_ptr<Entry>>& entries, const std::vector<Node*>& roots) {
    // The sort record of one node listener. The entry pointer looks into the caller's list, so it
    // is good only while that list stays unchanged, which holds within this function.
    struct Placed {
        std::size_t root;
        std::vector<uint32_t> key;
        const std::shared_ptr<Entry>* entry;
    };
    std::vector<std::shared_ptr<Entry>> order;
    std::vector<std::shared_ptr<Entry>> positive;
    std::vector<Placed> placed;
    std::vector<uint32_t> key;
    for (const auto& entry : entries) {
        // A listener without a node is placed by its priority alone, whatever the roots are.
        if (!entry->node) {
            (entry->priority < 0 ? order : positive).push_back(entry);
            continue;
        }
        // One key buffer serves the whole loop, so each placed record takes its own copy.
        const Node* top = entry->node->drawOrderKey(key);
        auto root = std::find(roots.begin(), roots.end(), top);
        if (top && root != roots.end()) {
            placed.push_back({static_cast<std::size_t>(root - roots.begin()), key, &entry});
        }
    }
    // Equal priorities fall back to the id, and ids only grow, so the older listener is asked
    // first. Among listeners of one node it is the other way round.
    auto byPriority = [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->id < b->id;
    };
    std::stable_sort(order.begin(), order.end(), byPriority);
    std::stable_sort(positive.begin(), positive.end(), byPriority);
    // Back to front, and of one node's listeners the later ones last, as they
    // are "on top"; then all of it turned round.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        // The roots come back to front. With the roots {scene, overlay}, the overlay's listeners
        // sort last here and, once turned round, are asked before any of the scene's.
        if (a.root != b.root) {
            return a.root < b.root;
        }
        if (a.key != b.key) {
            // Vectors compare element by element, and a shorter one comes before its own
            // extension: {1, 2}, then {1, 2, 0}, then {1, 3}.
            return a.key < b.key;
        }
        return (*a.entry)->id < (*b.entry)->id;
    });
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        order.push_back(*it->entry);
    }
    order.insert(order.end(), positive.begin(), positive.end());
    return order;
}

// A node listener hears nothing while its node is off the stage or hidden.
template <class Entry>
bool nodeActive(const Entry& e) {
    // Asked again right before each call, because an earlier listener in the same dispatch may
    // have hidden the node or taken it off the stage.
    return !e.node || (e.node->isRunning() && e.node->isVisibleInTree());
}

}  // namespace

const Value& EventCustom::data() const {
    // A shared empty value, so that an event sent without a payload still has something to refer
    // to. A real payload belongs to whoever dispatched it.
    static const Value none;
    return userData ? *userData : none;
}

ListenerId EventDispatcher::addCustomListener(const std::string& name, CustomCallback callback,
                                              int fixedPriority) {
    ListenerId id = nextId_++;
    custom_.push_back(
        std::make_shared<CustomEntry>(CustomEntry{id, name, std::move(callback), fixedPriority}));
    return id;
}

void EventDispatcher::dispatchCustom(const std::string& name, const Value* userData) {
    // A snapshot: listeners added during the dispatch wait for the next one,
    // and the entries stay alive even if removed while their callback runs.
    std::vector<std::shared_ptr<CustomEntry>> targets;
    for (const auto& entry : custom_) {
        if (entry->name == name) {
            targets.push_back(entry);
        }
    }
    // Lower priorities go first, and the stable sort keeps listeners of equal priority in the
    // order they were added.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const auto& a, const auto& b) { return a->priority < b->priority; });
    EventCustom event{name, userData};
    for (const auto& entry : targets) {
        if (!entry->removed) {
            entry->callback(event);
        }
    }
}

// The node is held as a bare pointer, so its listeners have to be removed, as
// removeListenersForNode does, before it is destroyed.
ListenerId EventDispatcher::addTouchListener(std::shared_ptr<TouchListener> listener, Node* node) {
    ListenerId id = nextId_++;
    touch_.push_back(std::make_shared<TouchEntry>(TouchEntry{id, std::move(listener), node, 0}));
    return id;
}

// Shields what lies behind the node: accepting Began and swallowing it ends the search, and
// onWheel does the same for the wheel. Listeners in front are asked earlier and still work.
ListenerId EventDispatcher::swallowEveryTouch(Node* node) {
    auto listener = std::make_shared<TouchListener>();
    listener->swallowTouches = true;
    listener->onBegan = [](const Touch&) { return true; };
    listener->onWheel = [](Vec2, float) { return true; };
    return addTouchListener(std::move(listener), node);
}

ListenerId EventDispatcher::addTouchListenerWithFixedPriority(
    std::shared_ptr<TouchListener> listener, int fixedPriority) {
    ListenerId id = nextId_++;
    // Zero lies between the two fixed groups, where the node listeners are. It becomes 1, so the
    // listener is asked after them.
    int priority = fixedPriority == 0 ? 1 : fixedPriority;
    touch_.push_back(
        std::make_shared<TouchEntry>(TouchEntry{id, std::move(listener), nullptr, priority}));
    return id;
}

ListenerId EventDispatcher::addKeyListener(KeyCallback callback, Node* node) {
    ListenerId id = nextId_++;
    key_.push_back(std::make_shared<KeyEntry>(KeyEntry{id, std::move(callback), node}));
    return id;
}

void EventDispatcher::removeListener(ListenerId id) {
    auto drop = [id](const auto& e) {
        if (e->id == id) {
            // The flag is for a dispatch under way, whose snapshot still holds the entry after it
            // has left the list.
            e->removed = true;
            return true;
        }
        return false;
    };
    std::erase_if(custom_, drop);
    std::erase_if(touch_, drop);
    std::erase_if(key_, drop);
}

void EventDispatcher::removeCustomListeners(const std::string& name) {
    std::erase_if(custom_, [&](const auto& e) {
        if (e->name == name) {
            e->removed = true;
            return true;
        }
        return false;
    });
}

// Custom listeners have no node and are not touched here; they go by id or by name. The node must
// not be null, since null would match the fixed-priority listeners.
void EventDispatcher::removeListenersForNode(const Node* node) {
    auto drop = [node](const auto& e) {
        if (e->node == node) {
            e->removed = true;
            return true;
        }
        return false;
    };
    std::erase_if(touch_, drop);
    std::erase_if(key_, drop);
}

void EventDispatcher::removeAllListeners() {
    for (auto& e : custom_) {
        e->removed = true;
    }
    for (auto& e : touch_) {
        e->removed = true;
    }
    for (auto& e : key_) {
        e->removed = true;
    }
    custom_.clear();
    touch_.clear();
    key_.clear();
    claimed_.clear();
}

bool EventDispatcher::hasListener(ListenerId id) const {
    auto match = [id](const auto& e) { return e->id == id; };
    return std::any_of(custom_.begin(), custom_.end(), match) ||
           std::any_of(touch_.begin(), touch_.end(), match) ||
           std::any_of(key_.begin(), key_.end(), match);
}

std::size_t EventDispatcher::customListenerCount(const std::string& name) const {
    return static_cast<std::size_t>(std::count_if(custom_.begin(), custom_.end(),
                                                  [&](const auto& e) { return e->name == name; }));
}

void EventDispatcher::dispatchTouch(TouchPhase phase, const Touch& touch,
                                    const std::vector<Node*>& roots) {
    // Searches the live list, so a listener removed since the order was made is simply not found.
    auto findEntry = [this](ListenerId id) -> std::shared_ptr<TouchEntry> {
        for (const auto& e : touch_) {
            if (e->id == id) {
                return e;
            }
        }
        return nullptr;
    };
    if (phase == TouchPhase::Began) {
        // Forgets the claims of an earlier touch that never got its Ended or Cancelled.
        claimed_.clear();
        std::vector<ListenerId> ids;
        for (const auto& e : dispatchOrder(touch_, roots)) {
            ids.push_back(e->id);
        }
        for (ListenerId id : ids) {
            auto entry = findEntry(id);
            if (!entry || entry->removed || !entry->listener->enabled || !nodeActive(*entry) ||
                !entry->listener->onBegan) {
                continue;
            }
            // Holds the node until its callback has returned, as the callback may drop the last
            // other reference to it.
            std::shared_ptr<Node> alive =
                entry->node ? entry->node->weak_from_this().lock() : nullptr;
            auto listener = entry->listener;
            if (listener->onBegan(touch)) {
                claimed_.push_back(id);
                // Swallowing counts only together with acceptance: a swallowing listener whose
                // onBegan returns false lets the touch go on to the next one.
                if (listener->swallowTouches) {
                    break;
                }
            }
        }
        return;
    }

    // A copy, because a handler may change claimed_ during the loop, as removeAllListeners does.
    std::vector<ListenerId> claimed = claimed_;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        claimed_.clear();
    }
    for (ListenerId id : claimed) {
        auto entry = findEntry(id);
        // Neither enabled nor the node's visibility is tested here, unlike at Began: a listener
        // that accepted the touch still hears its end after being disabled or hidden.
        if (!entry || entry->removed) {
            continue;
        }
        std::shared_ptr<Node> alive = entry->node ? entry->node->weak_from_this().lock() : nullptr;
        auto listener = entry->listener;
        const auto& handler = phase == TouchPhase::Moved   ? listener->onMoved
                              : phase == TouchPhase::Ended ? listener->onEnded
                                                           : listener->onCancelled;
        if (handler) {
            auto call = handler;  // the listener may be replaced inside
            call(touch);
        }
    }
}

// The wheel goes to the touch listeners that have an onWheel. Each turn is offered afresh from
// front to back, and swallowTouches plays no part: returning true is enough to stop it.
bool EventDispatcher::dispatchWheel(Vec2 location, float notches, const std::vector<Node*>& roots) {
    for (const auto& entry : dispatchOrder(touch_, roots)) {
        if (entry->removed || !entry->listener->enabled || !nodeActive(*entry) ||
            !entry->listener->onWheel) {
            continue;
        }
        std::shared_ptr<Node> alive = entry->node ? entry->node->weak_from_this().lock() : nullptr;
        auto listener = entry->listener;
        if (listener->onWheel(location, notches)) {
            return true;
        }
    }
    return false;
}

// Keys have no position, so the order alone decides: the frontmost active listener is asked first
// and may keep the key from those behind. False means that nobody took it.
bool EventDispatcher::dispatchKey(Key key, const std::vector<Node*>& roots) {
    for (const auto& entry : dispatchOrder(key_, roots)) {
        if (entry->removed || !nodeActive(*entry)) {
            continue;
        }
        std::shared_ptr<Node> alive = entry->node ? entry->node->weak_from_this().lock() : nullptr;
        auto call = entry->callback;  // the entry may go inside
        if (call(key)) {
            return true;
        }
    }
    return false;
}

}  // namespace kiln

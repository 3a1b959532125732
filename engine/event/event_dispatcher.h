#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/value.h"
#include "engine/event/key.h"
#include "engine/event/touch.h"

namespace kiln {

class Node;

// A named event with an optional payload, valid only during the dispatch.
struct EventCustom {
    std::string name;
    const Value* userData = nullptr;

    const Value& data() const;
};

using ListenerId = uint64_t;

// Custom events and touches. Dispatch is synchronous; listeners removed during
// a dispatch are not called afterwards, listeners added during it wait for the
// next one.
//
// Touch order: fixed priorities below 0 (lowest first), then listeners bound to
// nodes in scene-graph order from front to back, then fixed priorities above 0.
// The wheel and keys go the same way.
class EventDispatcher {
public:
    using CustomCallback = std::function<void(const EventCustom&)>;
    // True takes the key: no listener behind hears it.
    using KeyCallback = std::function<bool(Key)>;

    ListenerId addCustomListener(const std::string& name, CustomCallback callback,
                                 int fixedPriority = 1);
    void dispatchCustom(const std::string& name, const Value* userData = nullptr);
    void dispatchCustom(const std::string& name, const Value& userData) {
        dispatchCustom(name, &userData);
    }

    // Bound to a node: follows the node's place in the scene graph, pauses
    // while the node is not running or not visible, and goes with its cleanup.
    ListenerId addTouchListener(std::shared_ptr<TouchListener> listener, Node* node);
    // A node listener that claims and swallows every touch: nothing under the
    // node reacts while it runs (modal screens, popups, blockers).
    ListenerId swallowEveryTouch(Node* node);
    // Fixed priority, not 0.
    ListenerId addTouchListenerWithFixedPriority(std::shared_ptr<TouchListener> listener,
                                                 int fixedPriority);

    // Bound to a node as touch listeners are.
    ListenerId addKeyListener(KeyCallback callback, Node* node);

    void removeListener(ListenerId id);
    void removeCustomListeners(const std::string& name);
    void removeListenersForNode(const Node* node);
    void removeAllListeners();
    bool hasListener(ListenerId id) const;
    std::size_t customListenerCount(const std::string& name) const;

    // roots: the trees to search for node listeners, back to front
    // (the running scene, then the overlay layer).
    void dispatchTouch(TouchPhase phase, const Touch& touch, const std::vector<Node*>& roots);
    // True when a listener took it.
    bool dispatchWheel(Vec2 location, float notches, const std::vector<Node*>& roots);
    bool dispatchKey(Key key, const std::vector<Node*>& roots);

private:
    struct CustomEntry {
        ListenerId id;
        std::string name;
        CustomCallback callback;
        int priority;
        bool removed = false;
    };
    struct TouchEntry {
        ListenerId id;
        std::shared_ptr<TouchListener> listener;
        Node* node = nullptr;  // null for fixed priority
        int priority = 0;
        bool removed = false;
    };
    struct KeyEntry {
        ListenerId id;
        KeyCallback callback;
        Node* node = nullptr;
        int priority = 0;
        bool removed = false;
    };

    ListenerId nextId_ = 1;
    std::vector<std::shared_ptr<CustomEntry>> custom_;
    std::vector<std::shared_ptr<TouchEntry>> touch_;
    std::vector<std::shared_ptr<KeyEntry>> key_;
    std::vector<ListenerId> claimed_;  // listeners that claimed the current touch, in order
};

}  // namespace kiln

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "host/host_value.h"

namespace host {

using Method = std::function<Answer(Args)>;

// One call as the game made it, for whoever watches the calls (the host log,
// tests). Valid only while the observer runs.
struct CallRecord {
    MethodName name;
    Args args;
    bool answered;  // a method was registered under the name
    const Answer& answer;
    bool callback = false;  // the host calling the game back, not a call of the game
};
using CallObserver = std::function<void(const CallRecord&)>;

// The host's static methods, keyed by class, method name and signature. The
// game reaches the host only through here; a phone build would put the real
// bridge behind the same calls.
class Registry {
public:
    static Registry& get();

    // Replaces any method under the same name.
    void add(MethodName name, Method method);
    void remove(MethodName name);
    void clear();
    bool has(MethodName name) const;

    // Calls the method; nothing answers, and nothing is called, when none is
    // registered. The observer sees every call either way.
    Answer call(MethodName name, Args args);

    // Tells the observer that the host calls the game back, under the
    // function's class and name.
    void reportCallback(MethodName name, Args args);

    // One observer at a time; an empty one stops watching.
    void setObserver(CallObserver observer);

private:
    struct Key {
        std::string className;  // with "/" between its parts
        std::string dotted;     // the same with "."
        std::string method;
        std::string signature;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const MethodName& name) const;
        std::size_t operator()(const Key& key) const;
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const MethodName& a, const MethodName& b) const;
        bool operator()(const Key& a, const Key& b) const;
        bool operator()(const Key& a, const MethodName& b) const;
        bool operator()(const MethodName& a, const Key& b) const;
    };
    // Shared, so a method that replaces or removes itself while it runs is
    // kept alive until it returns.
    std::unordered_map<Key, std::shared_ptr<const Method>, KeyHash, KeyEqual> methods_;
    CallObserver observer_;
};

}  // namespace host

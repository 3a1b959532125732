/*
 * Routes the game's host calls by name: a lookup finds the method and runs it, then the observer
 * hears of the call. Lookups take a MethodName of borrowed views straight to a map of owned keys,
 * so finding a method builds no strings. That works only while KeyHash gives both forms of a class
 * name the same value and KeyEqual treats them as equal, so the two have to change together.
 */
#include "host/registry.h"

#include <algorithm>

namespace host {

namespace {

char classChar(char c) {
    return c == '.' ? '/' : c;
}

bool sameClass(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return classChar(x) == classChar(y); });
}

// The class counts only by its last part, which is the same in both forms;
// names that share it are told apart by the comparison.
std::size_t hashName(const MethodName& name) {
    std::string_view cls = name.className;
    auto separator =
        std::find_if(cls.rbegin(), cls.rend(), [](char c) { return c == '.' || c == '/'; });
    // In a.b.C the last separator is at index 3, so 4 characters go and C is left. A name without
    // a separator loses 0 and stays whole.
    cls.remove_prefix(static_cast<std::size_t>(cls.rend() - separator));
    std::hash<std::string_view> hash;
    // The factors keep equal texts in two places from cancelling out under the xor.
    return hash(cls) ^ (hash(name.method) * 31) ^ (hash(name.signature) * 1000003);
}

MethodName view(const auto& key) {
    return {key.className, key.method, key.signature};
}

}  // namespace

Registry& Registry::get() {
    static Registry registry;
    return registry;
}

std::size_t Registry::KeyHash::operator()(const MethodName& name) const {
    return hashName(name);
}

std::size_t Registry::KeyHash::operator()(const Key& key) const {
    return hashName(view(key));
}

bool Registry::KeyEqual::operator()(const MethodName& a, const MethodName& b) const {
    return a.method == b.method && a.signature == b.signature &&
           sameClass(a.className, b.className);
}

bool Registry::KeyEqual::operator()(const Key& a, const Key& b) const {
    // Stored keys already have their class in the "/" form, so a plain comparison is enough here.
    return a.className == b.className && a.method == b.method && a.signature == b.signature;
}

// A caller writes a class in one form or the other, so the plain comparisons
// come first.
bool Registry::KeyEqual::operator()(const Key& a, const MethodName& b) const {
    return a.method == b.method && a.signature == b.signature &&
           (a.className == b.className || a.dotted == b.className ||
            sameClass(a.className, b.className));
}

bool Registry::KeyEqual::operator()(const MethodName& a, const Key& b) const {
    return (*this)(b, a);
}

void Registry::add(MethodName name, Method method) {
    Key key{std::string(name.className), std::string(name.className), std::string(name.method),
            std::string(name.signature)};
    std::replace(key.className.begin(), key.className.end(), '.', '/');
    std::replace(key.dotted.begin(), key.dotted.end(), '/', '.');
    // Since the key is normalised first, adding a.b.C replaces the method that was added as a/b/C.
    methods_.insert_or_assign(std::move(key), std::make_shared<const Method>(std::move(method)));
}

void Registry::remove(MethodName name) {
    if (auto it = methods_.find(name); it != methods_.end()) {
        methods_.erase(it);
    }
}

void Registry::clear() {
    methods_.clear();
}

bool Registry::has(MethodName name) const {
    return methods_.find(name) != methods_.end();
}

Answer Registry::call(MethodName name, Args args) {
    Answer answer;
    bool answered = false;
    if (auto it = methods_.find(name); it != methods_.end()) {
        // The iterator is not used after the call, because the method may add or remove entries
        // and so invalidate it.
        std::shared_ptr<const Method> method = it->second;
        answered = true;
        answer = (*method)(args);
    }
    if (observer_) {
        // Runs after the method, so it sees the answer; a call made from inside a method is
        // reported before the outer one.
        observer_(CallRecord{name, args, answered, answer});
    }
    return answer;
}

void Registry::reportCallback(MethodName name, Args args) {
    if (observer_) {
        // A callback has no answer to show, so the record refers to an empty one.
        const Answer none;
        observer_(CallRecord{name, args, true, none, true});
    }
}

void Registry::setObserver(CallObserver observer) {
    observer_ = std::move(observer);
}

}  // namespace host

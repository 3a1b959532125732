/*
 * Looks up a fixed set of names in the scene with one walk per root, keeping the last node met for
 * each.
 */
#include "app/scene_look.h"

#include "engine/scene/node.h"

namespace milfos::app {

SceneLook::SceneLook(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        seen_.emplace(name, nullptr);
    }
}

void SceneLook::take(std::initializer_list<kiln::Node*> roots) {
    // Keeps the names but drops the old pointers, so a node that has gone gives null, not a stale
    // address.
    for (auto& entry : seen_) {
        entry.second = nullptr;
    }
    // Hidden subtrees are skipped; a later node in draw order is on top.
    for (kiln::Node* root : roots) {
        root->visitInDrawOrder([this](kiln::Node& node) {
            if (node.getName().empty()) {
                return;
            }
            if (auto it = seen_.find(node.getName()); it != seen_.end()) {
                it->second = &node;
            }
        });
    }
}

// Null means either not found in the last walk or a name not given to the constructor.
kiln::Node* SceneLook::find(std::string_view name) const {
    auto it = seen_.find(name);
    return it == seen_.end() ? nullptr : it->second;
}

}  // namespace milfos::app

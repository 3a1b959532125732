#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kiln {
class Node;
}

namespace milfos::app {

// The nodes a player looks for on the screen, found in one walk of each of
// the roots, drawn in that order: of each name, the visible node drawn on
// top. The pointers hold until the scene next changes, that is for the
// decision the look is taken for.
class SceneLook {
public:
    explicit SceneLook(const std::vector<std::string>& names);

    void take(std::initializer_list<kiln::Node*> roots);
    kiln::Node* find(std::string_view name) const;

private:
    std::map<std::string, kiln::Node*, std::less<>> seen_;
};

}  // namespace milfos::app

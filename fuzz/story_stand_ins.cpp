// The story readers share a file with the asset lookup, which the talk and
// note targets never reach; these stand-ins take the engine's place at link
// time and stop the run if anything calls them.
#include "engine/engine.h"
#include "engine/io/files.h"

namespace kiln {

Engine& Engine::get() {
    __builtin_trap();
}

Files& Engine::files() {
    __builtin_trap();
}

bool Files::isFileExist(const std::string&) const {
    __builtin_trap();
}

std::optional<std::string> Files::getStringFromFile(const std::string&) const {
    __builtin_trap();
}

}  // namespace kiln

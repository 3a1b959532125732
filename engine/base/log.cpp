/*
 * Prints to stderr, passing the length since views may lack terminators.
 */
#include "engine/base/log.h"

#include <cstdio>

namespace kiln {

void logLine(std::string_view message) {
    std::fprintf(stderr, "milfos: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace kiln

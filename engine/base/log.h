#pragma once

#include <string_view>

namespace kiln {

// One diagnostic line on stderr, prefixed with the program's name.
void logLine(std::string_view message);

}  // namespace kiln

#pragma once

#include <optional>
#include <string>

// The app's store page, a setting of the build kept in "config/store.json".
// Nothing (and a line on stderr) when the file is missing or has no https link.
std::optional<std::string> storeLink();

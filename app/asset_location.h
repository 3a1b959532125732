#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace milfos::app {

// The asset tree: the one given, else the installed one found from the
// executable's folder (../share/milfos/assets, or ../share/games/milfos/assets
// in Debian's package), else the one this program was built with.
// nullopt and a message in error when the given one does not exist.
std::optional<std::filesystem::path> locateAssets(const std::optional<std::filesystem::path>& given,
                                                  std::string& error);

}  // namespace milfos::app

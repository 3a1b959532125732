#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace host {

// A folder named in the user-dirs.dirs file that xdg-user-dirs keeps for each
// user (for example XDG_PICTURES_DIR="$HOME/画像"): its value, with "$HOME/"
// read as `home`. Nothing when the file is missing or does not name it, or
// when the line is not in the file's form (a double-quoted absolute path or
// one under "$HOME/").
std::optional<std::filesystem::path> userDirFromFile(const std::filesystem::path& file,
                                                     std::string_view name,
                                                     const std::filesystem::path& home);

}  // namespace host

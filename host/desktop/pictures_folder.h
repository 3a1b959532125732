#pragma once

#include <ctime>
#include <filesystem>
#include <optional>

namespace host {

// The game's folder among the player's pictures: Milfos/ under
// $XDG_PICTURES_DIR, else under the pictures folder of the desktop's
// user-dirs.dirs (what `xdg-user-dir PICTURES` names), else under ~/Pictures.
// Nothing when neither the variable nor HOME is set.
std::optional<std::filesystem::path> milfosPicturesFolder();

// Copies the picture there, named "milfos-" and the local date and time of
// `when` (with -2, -3... when that name is taken), and returns the copy's path.
// Nothing, and one line on stderr, when it cannot.
std::optional<std::filesystem::path> copyToPictures(const std::filesystem::path& picture,
                                                    std::time_t when);

}  // namespace host

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace milfos::app {

enum class FileTextFault { NotRegular, Unreadable, TooLarge };

// The whole text of a regular file of at most limit bytes, else nothing and
// why. Anything but a regular file is refused before it is opened: a device or
// a FIFO could be read for ever.
std::optional<std::string> readFileText(const std::filesystem::path& path, std::size_t limit,
                                        FileTextFault& fault);

}  // namespace milfos::app

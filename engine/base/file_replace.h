#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kiln {

// Puts bytes at path whole or not at all: written beside it as path.part,
// created afresh without following links, then renamed over it. Refuses a
// path that is a link, a device or a FIFO ("not a regular file"), so that
// nothing is written through it. On failure the partial file is gone and
// error says why.
bool replaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

}  // namespace kiln

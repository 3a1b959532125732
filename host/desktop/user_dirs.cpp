/*
 * Reads a user-dirs.dirs file line by line without running a shell: it finds the entry, unquotes
 * the value and turns it into a path. A line that fails a step is skipped and leaves an earlier
 * match in place.
 */
#include "host/desktop/user_dirs.h"

#include <fstream>
#include <string>

namespace host {

namespace {

// The quoted value, with the backslash escapes the file's writer uses undone.
std::optional<std::string> unquote(std::string_view value) {
    // The length check rejects a lone quote, which would count as both the first and the last.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
        return std::nullopt;
    }
    value = value.substr(1, value.size() - 2);
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            ++i;
        } else if (value[i] == '"') {
            return std::nullopt;
        }
        text += value[i];
    }
    return text;
}

}  // namespace

std::optional<std::filesystem::path> userDirFromFile(const std::filesystem::path& file,
                                                     std::string_view name,
                                                     const std::filesystem::path& home) {
    std::ifstream in(file);
    std::optional<std::filesystem::path> found;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        std::string_view entry = std::string_view(line).substr(start);
        // The = must follow the name directly, so XDG_PICTURES_DIR does not match a line for
        // XDG_PICTURES_DIR2.
        if (!entry.starts_with(name) || entry.substr(name.size(), 1) != "=") {
            continue;
        }
        entry.remove_prefix(name.size() + 1);
        entry = entry.substr(0, entry.find_last_not_of(" \t\r") + 1);
        const auto value = unquote(entry);
        if (!value) {
            continue;
        }
        // As the shell that sources the file would, the last line wins.
        if (value->starts_with("$HOME/") || *value == "$HOME") {
            // "$HOME/Pics" loses its first 6 characters and becomes Pics under home. A bare
            // "$HOME" has only 5, where substr(6) would throw; min leaves an empty rest and so
            // home itself.
            found =
                (home / value->substr(std::min<std::size_t>(value->size(), 6))).lexically_normal();
        } else if (value->starts_with('/')) {
            found = std::filesystem::path(*value);
        }
    }
    return found;
}

}  // namespace host

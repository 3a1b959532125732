#pragma once

#include <optional>
#include <string>
#include <vector>

// The talk and note files: split at every line feed, which is dropped;
// nothing else is trimmed, so a final line feed leaves an empty last line.
std::vector<std::string> splitStoryLines(const std::string& text);

// The lines of a story text asset, or nullopt when it cannot be read.
std::optional<std::vector<std::string>> readStoryLines(const std::string& asset);

// One stderr line: the story file is unusable, so its screen closes.
void reportBrokenStoryFile(const std::string& asset, const std::string& problem);

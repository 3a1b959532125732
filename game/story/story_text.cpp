/*
 * Reads story text assets into lines through the engine's file access, and logs the ones that
 * cannot be used.
 */
#include "game/story/story_text.h"

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"

std::vector<std::string> splitStoryLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find('\n', start);
        // The text after the last line feed is kept even when it is empty, so "a\nb" gives two
        // lines, "a\nb\n" gives three, and an empty text gives one empty line.
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<std::vector<std::string>> readStoryLines(const std::string& asset) {
    const kiln::Files& files = kiln::Engine::get().files();
    if (!files.isFileExist(asset)) {
        return std::nullopt;
    }
    auto text = files.getStringFromFile(asset);
    if (!text) {
        return std::nullopt;
    }
    return splitStoryLines(*text);
}

void reportBrokenStoryFile(const std::string& asset, const std::string& problem) {
    kiln::logLine(asset + ": " + problem + "; its screen closes and the story moves on");
}

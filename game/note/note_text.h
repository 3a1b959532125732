#pragma once

#include <optional>
#include <string>
#include <vector>

// A diary note, "Note/note_<n>.txt": line 0 its date, line 1 its title (not
// shown), then its body, laid out 14 lines a page with the date on each.
struct NoteText {
    static constexpr std::size_t kLinesPerPage = 14;

    std::string date;
    std::vector<std::vector<std::string>> pages;
};

// The note laid out in pages, or nullopt when it has no body to show.
std::optional<NoteText> layOutNote(const std::vector<std::string>& lines);

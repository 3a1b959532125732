/*
 * Splits a note's lines into a date and pages of body text; with 29 lines, the 27 of the body make
 * pages of 14 and 13.
 */
#include "game/note/note_text.h"

std::optional<NoteText> layOutNote(const std::vector<std::string>& lines) {
    constexpr std::size_t kBodyStart = 2;
    if (lines.size() <= kBodyStart) {
        return std::nullopt;
    }
    NoteText note;
    note.date = lines[0];
    for (std::size_t k = kBodyStart; k < lines.size(); ++k) {
        if ((k - kBodyStart) % NoteText::kLinesPerPage == 0) {
            note.pages.emplace_back();
        }
        note.pages.back().push_back(lines[k]);
    }
    return note;
}

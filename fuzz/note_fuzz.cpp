// A diary note file as the note screen reads it: split into lines and laid
// out in pages.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/note/note_text.h"
#include "game/story/story_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto note =
        layOutNote(splitStoryLines(std::string(reinterpret_cast<const char*>(data), size)));
    if (note) {
        for (const auto& page : note->pages) {
            if (page.size() > NoteText::kLinesPerPage) {
                __builtin_trap();
            }
        }
    }
    return 0;
}

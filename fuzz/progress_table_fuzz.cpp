// The progress table as the game reads it from its asset file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/main/progress_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (double threshold : parseProgressTable(text, "fuzz.csv")) {
        if (!(threshold >= 0)) {
            __builtin_trap();
        }
    }
    return 0;
}

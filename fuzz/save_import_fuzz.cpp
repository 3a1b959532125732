// The --import-save reader; what it takes must export and read back the same.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/save_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto values =
        kiln::saveFromJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!values) {
        return 0;
    }
    auto text = kiln::saveToJson(*values, "milfos fuzz", std::chrono::system_clock::now(), error);
    auto again = text ? kiln::saveFromJson(*text, error) : std::nullopt;
    if (!again || *again != *values) {
        __builtin_trap();
    }
    return 0;
}

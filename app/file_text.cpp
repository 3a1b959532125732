/*
 * Reads a file in chunks of 64 KiB and stops at the first failed check; fault is written only
 * then.
 */
#include "app/file_text.h"

#include <array>
#include <fstream>
#include <system_error>

namespace milfos::app {

std::optional<std::string> readFileText(const std::filesystem::path& path, std::size_t limit,
                                        FileTextFault& fault) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        fault = FileTextFault::NotRegular;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fault = FileTextFault::Unreadable;
        return std::nullopt;
    }
    std::string text;
    std::array<char, 1 << 16> chunk;
    // The last read usually falls short and fails, so gcount() is what keeps its bytes. An empty
    // file gives an empty string.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > limit) {
            fault = FileTextFault::TooLarge;
            return std::nullopt;
        }
    }
    return text;
}

}  // namespace milfos::app

#include "app/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <system_error>

namespace milfos::app {

std::optional<std::string> readFileText(const std::filesystem::path& path, std::size_t limit,
                                        FileTextFault& fault) {
    // Opened without waiting, so that a FIFO put in the file's place cannot
    // hold the start; what is open is then checked, not the name.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        std::error_code ec;
        fault = fd < 0 && std::filesystem::is_regular_file(path, ec) ? FileTextFault::Unreadable
                                                                     : FileTextFault::NotRegular;
        if (fd >= 0) {
            ::close(fd);
        }
        return std::nullopt;
    }
    std::string text;
    std::array<char, 1 << 16> chunk;
    ssize_t n = 0;
    while ((n = ::read(fd, chunk.data(), chunk.size())) > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(n));
        if (text.size() > limit) {
            ::close(fd);
            fault = FileTextFault::TooLarge;
            return std::nullopt;
        }
    }
    ::close(fd);
    if (n < 0) {
        fault = FileTextFault::Unreadable;
        return std::nullopt;
    }
    return text;
}

}  // namespace milfos::app

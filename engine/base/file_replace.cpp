/*
 * Replaces a file by writing all the bytes to a sibling and renaming that over the target, so a
 * reader of the path finds the old content or the new, never a half.
 */
#include "engine/base/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kiln {

bool replaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    struct stat info {};
    // lstat looks at a link itself, not its target; a path that does not exist yet passes.
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return false;
    }
    std::filesystem::path part = path;
    part += ".part";
    ::unlink(part.c_str());  // a stale one, or a link someone left there
    int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    // Saved at once, as close and unlink may overwrite errno.
    int cause = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        cause = errno;
    }
    if (ok && ::rename(part.c_str(), path.c_str()) != 0) {
        ok = false;
        cause = errno;
    }
    if (!ok) {
        ::unlink(part.c_str());
        error = std::strerror(cause != 0 ? cause : EIO);
    }
    return ok;
}

}  // namespace kiln

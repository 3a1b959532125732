/*
 * Finds the folder for the player's pictures and copies a picture into it under a name made from
 * the time. The folder comes from the environment, then the desktop's own settings file, then a
 * default under the home folder. Failures go to stderr and come back as an empty optional.
 */
#include "host/desktop/pictures_folder.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/base/clock.h"
#include "engine/io/files.h"
#include "host/desktop/user_dirs.h"

namespace host {

namespace {

std::optional<std::filesystem::path> fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so it cannot yield a relative path.
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

std::string stamp(std::time_t when) {
    return kiln::timeText(when, "%Y%m%d-%H%M%S", kiln::TimeZone::Local);
}

}  // namespace

std::optional<std::filesystem::path> milfosPicturesFolder() {
    if (auto pictures = fromEnvironment("XDG_PICTURES_DIR")) {
        return *pictures / "Milfos";
    }
    const auto home = fromEnvironment("HOME");
    if (!home) {
        return std::nullopt;
    }
    // The folder the desktop set up, localised (~/画像) or moved by the user.
    const auto config =
        kiln::xdgBaseDirectory("XDG_CONFIG_HOME", ".config").value_or(*home / ".config");
    if (auto pictures = userDirFromFile(config / "user-dirs.dirs", "XDG_PICTURES_DIR", *home)) {
        return *pictures / "Milfos";
    }
    return *home / "Pictures" / "Milfos";
}

std::optional<std::filesystem::path> copyToPictures(const std::filesystem::path& picture,
                                                    std::time_t when) {
    const auto folder = milfosPicturesFolder();
    if (!folder) {
        std::fprintf(stderr,
                     "milfos: the picture is not kept: neither XDG_PICTURES_DIR nor HOME is set\n");
        return std::nullopt;
    }
    std::error_code error;
    // A failure here leaves error set, which skips the loop and goes straight to the message at
    // the end.
    std::filesystem::create_directories(*folder, error);
    const std::string base = "milfos-" + stamp(when);
    // Stamps go down to the second, so pictures can clash: the first gets the plain name, the next
    // ones -2, -3 and so on up to -999.
    for (int n = 1; !error && n < 1000; ++n) {
        const std::filesystem::path copy =
            *folder / (base + (n == 1 ? "" : "-" + std::to_string(n)) + ".png");
        // Without options copy_file refuses an existing target, so no earlier picture is
        // overwritten.
        if (std::filesystem::copy_file(picture, copy, error)) {
            return copy;
        }
        if (error != std::errc::file_exists) {
            break;
        }
        // Needed for the loop to go on, and it leaves error empty when the names run out, which
        // the message below tells apart.
        error.clear();
    }
    std::fprintf(stderr, "milfos: the picture is not kept: cannot copy %s into %s: %s\n",
                 picture.c_str(), folder->c_str(),
                 error ? error.message().c_str() : "every name is taken");
    return std::nullopt;
}

}  // namespace host

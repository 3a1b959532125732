// The desktop host's pictures folder in a browser tab: a page cannot write
// into the player's folders, so the picture is offered as a download, named
// as the desktop names its copies.
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "host/desktop/pictures_folder.h"

namespace host {

namespace {

// clang-format off
EM_JS(bool, offerPictureDownload, (const char* name, const unsigned char* bytes, int size), {
    if (!Module.offerDownload) {
        return false;
    }
    Module.offerDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
    return true;
});
// clang-format on

std::string downloadName(std::time_t when) {
    return "milfos-" + kiln::timeText(when, "%Y%m%d-%H%M%S", kiln::TimeZone::Local) + ".png";
}

}  // namespace

std::optional<std::filesystem::path> copyToPictures(const std::filesystem::path& picture,
                                                    std::time_t when) {
    std::ifstream in(picture, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "milfos: the picture is not kept: cannot read %s\n", picture.c_str());
        return std::nullopt;
    }
    if (bytes.empty()) {
        std::fprintf(stderr, "milfos: the picture is not kept: %s is empty or missing\n",
                     picture.c_str());
        return std::nullopt;
    }
    const std::string name = downloadName(when);
    if (!offerPictureDownload(name.c_str(), bytes.data(), static_cast<int>(bytes.size()))) {
        std::fprintf(stderr, "milfos: the picture is not kept: the page offers no download\n");
        return std::nullopt;
    }
    return std::filesystem::path(name);
}

}  // namespace host

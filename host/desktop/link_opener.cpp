/*
 * Checks a link's form and then prints it or passes it to SDL, so a link that fails the check
 * reaches neither.
 */
#include "host/desktop/link_opener.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace host {

bool isWebLink(std::string_view url) {
    bool web = url.starts_with("https://") || url.starts_with("http://");
    // Compared as unsigned, since the bytes of UTF-8 text can be negative as plain char and would
    // fail the test.
    auto plain = [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7f; };
    return web && url.size() > std::string_view("https://").size() &&
           std::all_of(url.begin(), url.end(), plain);
}

bool openLink(std::string_view url, bool headless) {
    // A string_view need not end in a null, which the C calls below rely on.
    std::string link(url);
    if (!isWebLink(url)) {
        std::fprintf(stderr, "milfos: not opening \"%s\": only http and https links open\n",
                     link.c_str());
        return false;
    }
    if (headless) {
        std::printf("open link: %s (headless: not opened)\n", link.c_str());
        std::fflush(stdout);
        return true;
    }
    if (SDL_OpenURL(link.c_str()) != 0) {
        std::fprintf(stderr, "milfos: cannot open %s: %s\n", link.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace host

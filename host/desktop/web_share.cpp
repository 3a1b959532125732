/*
 * Turns the game's share calls into web share pages. addWebShares registers two handlers for each
 * row of kNetworks, one for text and link and one that also takes a picture path. Both go through
 * share, which deals with the picture before it opens the address built by webShareUrl. The
 * handlers share no state: each holds a copy of its table row and of the headless flag as it was
 * at registration.
 */
#include "host/desktop/web_share.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "host/desktop/desktop_host.h"
#include "host/desktop/link_opener.h"
#include "host/desktop/percent_encoding.h"
#include "host/desktop/pictures_folder.h"
#include "host/host_classes.h"

namespace host {

namespace {

// JNI descriptors for two and three string arguments with a void result; the third string is the
// picture's path.
constexpr std::string_view kTwo = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr std::string_view kThree = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

struct Network {
    ShareNetwork network;
    std::string_view method;  // the host's method; "WithImage" follows for a picture
};

constexpr Network kNetworks[] = {{ShareNetwork::Twitter, "execTweet"},
                                 {ShareNetwork::Facebook, "execFacebook"},
                                 {ShareNetwork::Line, "execLine"}};

void share(ShareNetwork network, std::string_view text, std::string_view link,
           std::optional<std::string_view> picture, bool headless) {
    if (picture) {
        // When the copy yields no path, the note is skipped and the share page still opens, just
        // without a picture.
        if (auto copy = copyToPictures(std::filesystem::path(*picture), std::time(nullptr))) {
            std::printf("share: the picture is in %s, to attach to the post by hand\n",
                        copy->c_str());
            std::fflush(stdout);
        }
    }
    openLink(webShareUrl(network, text, link), headless);
}

void removeFile(std::string_view path) {
    const std::filesystem::path file(path);
    std::error_code error;
    // symlink_status does not follow links, so a symbolic link is refused even if it points at a
    // regular file; directories and absent paths stop here too.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) {
        std::fprintf(stderr, "milfos: not removing %s: not a file\n", file.c_str());
        return;
    }
    if (!std::filesystem::remove(file, error)) {
        std::fprintf(stderr, "milfos: cannot remove %s: %s\n", file.c_str(),
                     error.message().c_str());
    }
}

}  // namespace

std::string webShareUrl(ShareNetwork network, std::string_view text, std::string_view link) {
    const std::string t = percentEncode(text);
    const std::string l = percentEncode(link);
    switch (network) {
        case ShareNetwork::Twitter:
            return "https://twitter.com/intent/tweet?text=" + t + "&url=" + l;
        case ShareNetwork::Facebook:
            return "https://www.facebook.com/sharer/sharer.php?u=" + l + "&quote=" + t;
        case ShareNetwork::Line:
            return "https://social-plugins.line.me/lineit/share?url=" + l + "&text=" + t;
    }
    return {};
}

void addWebShares(DesktopHost& desktop) {
    const bool headless = desktop.headless();
    for (const Network& n : kNetworks) {
        desktop.add({classes::utilImpl, n.method, kTwo}, [n, headless](Args args) {
            share(n.network, textArg(args, 0).value_or(""), textArg(args, 1).value_or(""),
                  std::nullopt, headless);
            return Answer{};
        });
        // For example "execTweet" gives "execTweetWithImage". MethodName only borrows this string,
        // which dies at the end of the iteration.
        const std::string withImage = std::string(n.method) + "WithImage";
        desktop.add({classes::utilImpl, withImage, kThree}, [n, headless](Args args) {
            share(n.network, textArg(args, 0).value_or(""), textArg(args, 1).value_or(""),
                  textArg(args, 2), headless);
            return Answer{};
        });
    }
    desktop.add({classes::utilImpl, "removeFile", "(Ljava/lang/String;)V"}, [](Args args) {
        if (auto path = textArg(args, 0)) {
            removeFile(*path);
        }
        return Answer{};
    });
}

}  // namespace host

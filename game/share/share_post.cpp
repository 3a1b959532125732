/*
 * Builds the text of a share and hands it to one of three networks, with or without a screenshot.
 * For a direct share, capture writes the picture, and afterCaptured posts it and then deletes the
 * file. The save is read anew for each text, so the number is the one at posting time, not at
 * capture time.
 */
#include "game/share/share_post.h"

#include <filesystem>
#include <locale>
#include <sstream>

#include "core/format.h"
#include "core/save_data.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "framework/util.h"
#include "platform/store_link.h"
#include "texts/texts.h"

namespace share_post {

namespace {

// The classic locale keeps a global locale's digit grouping and decimal comma out of the text. The
// stream's default of six significant digits leaves 123456 whole but rounds 1234567.
std::string streamed(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

}  // namespace

std::string text(SnsNetwork network) {
    const double gross = save::read(save::grossChinsuko);
    const Texts& words = texts();
    const std::string heading(words.shareHeading);
    if (network == SnsNetwork::Twitter) {
        return heading + format::formatNumber(gross) + std::string(words.shareUnitTwitter);
    }
    return heading + streamed(gross) + std::string(words.shareUnitOther);
}

void post(SnsNetwork network, const std::optional<std::string>& picture) {
    const std::string boast = text(network);
    // Without a store link the post still goes out, with an empty link.
    const std::string link = storeLink().value_or("");
    switch (network) {
        case SnsNetwork::Twitter:
            picture ? nimbo::Util::execTweetWithImage(boast, link, *picture)
                    : nimbo::Util::execTweet(boast, link);
            break;
        case SnsNetwork::Facebook:
            picture ? nimbo::Util::execFacebookWithImage(boast, link, *picture)
                    : nimbo::Util::execFacebook(boast, link);
            break;
        case SnsNetwork::Line:
            picture ? nimbo::Util::execLineWithImage(boast, link, *picture)
                    : nimbo::Util::execLine(boast, link);
            break;
    }
}

// Absolute, so the capture does not put a relative writable directory in front twice.
std::string screenshotPath() {
    const std::filesystem::path path =
        std::filesystem::path(kiln::Engine::get().files().getWritablePath()) / "screenshot.png";
    std::error_code error;
    // Reports failure through the error code instead of throwing; the path is then used as it was
    // built.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? path : absolute).lexically_normal().string();
}

void capture(std::function<void(bool captured, const std::string& path)> done) {
    nimbo::Util::captureScreen(std::move(done), screenshotPath());
}

// After a failed capture the path is neither attached nor removed.
void afterCaptured(SnsNetwork network, bool captured, const std::string& path) {
    if (!captured) {
        post(network, std::nullopt);
        return;
    }
    post(network, path);
    nimbo::Util::removeFile(path);
}

}  // namespace share_post

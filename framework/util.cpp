#include "framework/util.h"

#include <algorithm>
#include <filesystem>

#include "core/save_data.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "framework/util_impl.h"

namespace nimbo {

namespace {

kiln::Size visibleSize() {
    return kiln::Engine::get().director().getVisibleSize();
}

}  // namespace

// The desktop draws every frame at the design size and scales it to the window.
kiln::Size Util::frameSize() {
    return kiln::Director::kDesignSize;
}

int Util::getCurrentResolution() {
    const kiln::Size frame = frameSize();
    return frame.height < 960 || frame.width < 540 ? 1 : 0;
}

kiln::Size Util::getBlankSize() {
    const kiln::Size frame = frameSize();
    const kiln::Size visible = visibleSize();
    const float tall = frame.height / visible.height;
    const float wide = frame.width / visible.width;
    if (tall > wide) {
        return {0, (frame.height - visible.height * frame.width / visible.width) * 0.5f};
    }
    if (tall < wide) {
        return {(frame.width - visible.width * frame.height / visible.height) * 0.5f, 0};
    }
    return {0, 0};
}

float Util::getSizeRateWidth(float width) {
    return visibleSize().width / width;
}

float Util::getSizeRateHeight(float height) {
    return visibleSize().height / height;
}

float Util::getAdBannerHeight() {
    const float pixels = static_cast<float>(UtilImpl::getAdBannerHeight()) - getBlankSize().height;
    return std::max(0.0f, visibleSize().width / frameSize().width * pixels);
}

float Util::getAdIconHeight() {
    return static_cast<float>(UtilImpl::getAdIconHeight());
}

void Util::saveHighScore(int score) {
    save::write(save::highscore, score);
    save::flush();
}

int Util::loadHighScore() {
    return save::read(save::highscore);
}

void Util::setResourcePaths() {
    kiln::Files& files = kiln::Engine::get().files();
    for (const char* path : {"drawable", "custom-fonts", "sound", "txt"}) {
        files.addSearchPath(path);
    }
}

void Util::captureScreen(CaptureCallback callback, const std::string& fileName) {
    std::filesystem::path path = fileName;
    if (!path.is_absolute()) {
        path = std::filesystem::path(kiln::Engine::get().files().getWritablePath()) / fileName;
    }
    kiln::Engine::get().director().requestCapture(path.lexically_normal().string(),
                                                  std::move(callback));
}

void Util::execTweet(std::string text, std::string link) {
    UtilImpl::execTweet(text, link);
}

void Util::execTweetWithImage(std::string text, std::string link, std::string image) {
    UtilImpl::execTweetWithImage(text, link, image);
}

void Util::execFacebook(std::string text, std::string link) {
    UtilImpl::execFacebook(text, link);
}

void Util::execFacebookWithImage(std::string text, std::string link, std::string image) {
    UtilImpl::execFacebookWithImage(text, link, image);
}

void Util::execLine(std::string text, std::string link) {
    UtilImpl::execLine(text, link);
}

void Util::execLineWithImage(std::string text, std::string link, std::string image) {
    UtilImpl::execLineWithImage(text, link, image);
}

void Util::removeFile(std::string path) {
    UtilImpl::removeFile(path);
}

}  // namespace nimbo

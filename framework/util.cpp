#include "framework/util.h"

#include <filesystem>

#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "framework/util_impl.h"

namespace nimbo {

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

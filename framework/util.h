#pragma once

#include <functional>
#include <string>

namespace nimbo {

// The framework's toolbox. Host services go through UtilImpl, one call each,
// with the arguments copied.
class Util {
public:
    // Saves the next finished frame: a relative name goes under the writable
    // directory. The callback gets success and the full path.
    using CaptureCallback = std::function<void(bool, const std::string&)>;
    static void captureScreen(CaptureCallback callback, const std::string& fileName);

    // Posts of (text, link), and with a picture by its full path.
    static void execTweet(std::string text, std::string link);
    static void execTweetWithImage(std::string text, std::string link, std::string image);
    static void execFacebook(std::string text, std::string link);
    static void execFacebookWithImage(std::string text, std::string link, std::string image);
    static void execLine(std::string text, std::string link);
    static void execLineWithImage(std::string text, std::string link, std::string image);
    static void removeFile(std::string path);
};

}  // namespace nimbo

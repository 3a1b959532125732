#pragma once

#include <string>

namespace nimbo {

// The host-facing half of the framework's utilities: each function is one
// call into the host's UtilImpl class.
class UtilImpl {
public:
    static bool isEnableUseNetwork();
    static int getAdBannerHeight();
    static int getAdIconHeight();
    static std::string getAppName();
    static bool isInstalled(const std::string& package);
    static void execByURL(const std::string& url);
    static void removeFile(const std::string& path);
    // Share flows of (text, link), and with a picture by its full path.
    static void execTweet(const std::string& text, const std::string& link);
    static void execTweetWithImage(const std::string& text, const std::string& link,
                                   const std::string& image);
    static void execFacebook(const std::string& text, const std::string& link);
    static void execFacebookWithImage(const std::string& text, const std::string& link,
                                      const std::string& image);
    static void execLine(const std::string& text, const std::string& link);
    static void execLineWithImage(const std::string& text, const std::string& link,
                                  const std::string& image);
    static void execKakao(const std::string& text, const std::string& link);
    static void execKakaoWithImage(const std::string& text, const std::string& link,
                                   const std::string& image);
    // After the save store's file is gone: the host forgets what it keeps.
    // False when the host has no such method.
    static bool resetsavedata();
};

}  // namespace nimbo

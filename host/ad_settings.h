#pragma once

#include <string_view>

// The ad networks' settings of this build: the ids the game hands each network
// and how the desktop's simulated networks behave. Nothing here is fetched.
namespace ad_settings {

// Ids, in each network's own format.
inline constexpr std::string_view admobBannerUnit = "ca-app-pub-0000000000000000/1000000001";
inline constexpr std::string_view admobInterstitialUnit = "ca-app-pub-0000000000000000/1000000002";
inline constexpr int imobilePublisher = 10001;
inline constexpr int imobileMedia = 100001;
inline constexpr int imobileSpot = 100002;
inline constexpr std::string_view nendInterstitialApiKey =
    "0000000000000000000000000000000000000001";
inline constexpr std::string_view nendInterstitialSpot = "100003";
inline constexpr std::string_view fiveAppId = "10004";
inline constexpr std::string_view fiveSlotId = "10005";

// The simulated networks: whether each has an ad to give.
struct Fill {
    bool banner = true;
    bool imobileInterstitial = true;
    bool nendInterstitial = true;
    bool admobInterstitial = true;
    bool adcropsInterstitial = true;
    bool fiveInterstitial = true;
    bool amoadNative = true;
    bool nendNative = true;
    // The movie networks, in the hub's order.
    bool applovinMovie = true;
    bool chartboostMovie = false;
    bool unityAdsMovie = true;
    bool adColonyMovie = true;
};

inline constexpr Fill kFill{};
// How long a simulated movie plays before it rewards, and what it rewards.
inline constexpr float kMovieSeconds = 5;
inline constexpr int kMovieReward = 10;
// The banner's height in device pixels at the design size.
inline constexpr int kBannerPixels = 100;

}  // namespace ad_settings

#pragma once

#include <string_view>

// The host classes the game calls. The framework's classes are written with
// "." or "/" as each wrapper has always written them; the registry takes both.
namespace host::classes {

inline constexpr std::string_view nimboMainActivity = "jp/co/kavori/nimbobase/NimboMainActivity";
inline constexpr std::string_view utilImpl = "jp/co/kavori/nimbobase/UtilImpl";
inline constexpr std::string_view localNotification =
    "jp.co.kavori.nimbobase.adaptors.LocalNotification";
inline constexpr std::string_view igaworksHelper = "jp.co.kavori.nimbobase.helper.IgaworksHelper";
inline constexpr std::string_view appActivity = "org/vellum/cpp/AppActivity";
inline constexpr std::string_view adIMobileAdaptor =
    "jp/co/kavori/nimbobase/adaptors/AdIMobileAdaptor";
inline constexpr std::string_view adAdcropsAdaptor =
    "jp.co.kavori.nimbobase.adaptors.AdAdcropsAdaptor";
// The nend plug-in brings its own module, outside the framework's package.
inline constexpr std::string_view nendModule = "net/nend/NendModule";

// The ad networks behind the host's adaptor classes.
inline constexpr std::string_view adMob = "jp/co/kavori/nimbobase/adaptors/AdAdMobAdaptor";
inline constexpr std::string_view amoad = "jp/co/kavori/nimbobase/adaptors/AdAmoadAdaptor";
inline constexpr std::string_view applovin = "jp/co/kavori/nimbobase/adaptors/AdApplovinAdaptor";
inline constexpr std::string_view chartboost =
    "jp/co/kavori/nimbobase/adaptors/AdChartboostAdaptor";
inline constexpr std::string_view unityAds = "jp/co/kavori/nimbobase/adaptors/AdUnityAdsAdaptor";
inline constexpr std::string_view adColony = "jp/co/kavori/nimbobase/adaptors/AdAdColonyAdaptor";

// Five, like nend, comes as an engine plug-in with a class of its own.
inline constexpr std::string_view fivePlugin = "com/five/plugin/FivePlugin";

}  // namespace host::classes

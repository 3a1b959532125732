#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace kiln {
class Button;
class Node;
}  // namespace kiln

namespace nimbo {
class NimboCore;
}

// The game's side of the ads: the bottom banner, interstitials from one
// network or a weighted pick, and the overlay ad over the main game, which
// alternates between a native ad and the recommend button.
class AdManager {
public:
    // The ad manager of the running engine, made on first use.
    static AdManager& GetInstance();
    // Makes the running engine's ad manager anew with its randomness drawn
    // from seed instead of the device: a seeded run then repeats exactly.
    static AdManager& SeedInstance(uint32_t seed);

    // Over the given hub (by default the running engine's), with the first
    // overlay form drawn from one random bit of an engine seeded with seed.
    explicit AdManager(uint32_t seed, nimbo::NimboCore* core = nullptr);

    void ShowBanner(int position);
    void HideBanner();
    void ShowInterstitial();
    void ShowInterstitialIMobile();
    void ShowTapSwitchInterstitial();
    void ShowRecommendInterstitial();
    void ShowAmoad();
    void HideAmoad();

    void CreateRecommend(kiln::Node& layer);
    void ShowRecommend();
    void HideRecommend();
    void RemoveRecommend();

    void ShowOverlayAd();
    void HideOverlayAd();
    void changeOverlayAd();
    bool getIsOverlayAd() const { return overlayOn_; }

    // Placements this game has no use for.
    void ShowIcon(float /*x*/, float /*y*/) {}
    void HideIcon() {}
    void HideInterstitial() {}

    // Where each weighted pick gets its seed: the device's random source,
    // unless a test puts its own here.
    void setSeedSource(std::function<uint32_t()> source) { seedSource_ = std::move(source); }

private:
    void pickInterstitial(std::initializer_list<std::string_view> controllers,
                          std::initializer_list<double> weights);
    void showInterstitialThrough(std::string_view controller);

    nimbo::NimboCore& core() const;

    nimbo::NimboCore* core_;
    uint64_t run_;
    bool overlayOn_ = false;
    bool alternation_;
    // The layer it was created on owns it.
    std::weak_ptr<kiln::Button> recommend_;
    std::function<uint32_t()> seedSource_;
};

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/node.h"

// The house ads the simulated networks draw on the overlay: our own pictures
// and a short line, each card labelled as an ad. Names are what tests tap.
namespace host::ad_cards {

inline constexpr char kBanner[] = "adBanner";
inline constexpr char kInterstitial[] = "adInterstitial";
inline constexpr char kInterstitialClose[] = "adInterstitialClose";
inline constexpr char kOfferWall[] = "adOfferWall";
inline constexpr char kOfferWallClose[] = "adOfferWallClose";
inline constexpr char kMovie[] = "adMovie";
inline constexpr char kMovieCountdown[] = "adMovieCountdown";
inline constexpr char kMovieSkip[] = "adMovieSkip";
inline constexpr char kMovieClose[] = "adMovieClose";

inline constexpr int kBannerZ = 10;
inline constexpr int kNativeZ = 10;
inline constexpr int kInterstitialZ = 100;
inline constexpr int kMovieZ = 200;

// The strip under the bottom menu.
std::shared_ptr<kiln::Node> banner();
// The card from (0, 1080) up, where the recommend button sits in turn.
std::shared_ptr<kiln::Node> native(const std::string& line);
// Full screen, taking every touch, until its close button removes it and
// calls closed.
std::shared_ptr<kiln::Node> interstitial(const std::string& line, std::function<void()> closed);
std::shared_ptr<kiln::Node> offerWall();

// What a movie tells its network as it plays. Reward also ends the movie.
struct MovieAnswers {
    std::function<void()> start;
    std::function<void()> reward;
    std::function<void()> close;
};
// Starts on the next frame, counts down, rewards and offers a close button;
// the skip button closes at once without a reward.
std::shared_ptr<kiln::Node> movie(float seconds, MovieAnswers answers);

}  // namespace host::ad_cards

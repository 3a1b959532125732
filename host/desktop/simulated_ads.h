#pragma once

#include "host/ad_settings.h"
#include "host/desktop/desktop_host.h"

namespace host {

struct SimulatedAdsOptions {
    ad_settings::Fill fill = ad_settings::kFill;
    float movieSeconds = ad_settings::kMovieSeconds;
    int movieReward = ad_settings::kMovieReward;
};

// Registers the ad networks' host methods for as long as desktop lives. Each
// network shows our own house ads, labelled as ads, on the director's
// overlay: the banner in the strip under the bottom menu, the native card in
// the top left corner of the stage, full-screen interstitials and offer wall
// with a close button, and rewarded movies with a countdown and a skip button
// that call the game back as a network does (start, then reward and end, then
// close; a skip closes without a reward).
void addSimulatedAds(DesktopHost& desktop, const SimulatedAdsOptions& options = {});

}  // namespace host

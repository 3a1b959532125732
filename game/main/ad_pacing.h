#pragma once

// When the main scene's ads change: the overlay ad takes its next turn after
// each minute it has shown, and every third closing by Home may show an
// interstitial, never during an invasion.
class AdPacing {
public:
    void frame(float dt);
    // Home closed what was open; armed: no invasion is under way.
    void homeClosed(bool armed);
    int interstitialCounter() const { return counter; }

private:
    float overlayTimer = 0;
    int counter = 0;
};

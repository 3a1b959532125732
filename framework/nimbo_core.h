#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/event/event_dispatcher.h"
#include "framework/ad_controller.h"
#include "framework/ad_movie_controller.h"

namespace nimbo {

// The framework's hub: it builds every ad placement with its networks on
// first use, and runs the rewarded movies, turning a network's progress into
// one grant event ("event_listener_release_resource") after a rewarded close.
class NimboCore {
public:
    // The hub of the running engine.
    static NimboCore& getInstance();

    // The app's placements, built and prepared in order. Tests may make their own.
    NimboCore();
    ~NimboCore();
    NimboCore(const NimboCore&) = delete;
    NimboCore& operator=(const NimboCore&) = delete;

    // nullptr for a name the app does not place.
    AdController* getController(std::string_view name) const;
    float getBannerHeight() const { return bannerHeight_; }

    bool isAdMovieReady();
    // Callers check readiness first.
    void showAdMovie();

    void addAdMovieEventListener();
    void removeAdMovieEventListener();
    void callbackAdMovieStart();
    void callbackAdMovieEnd();
    void callbackAdMovieReward(const kiln::EventCustom& event);
    void callbackAdMovieClose();

    int getRewardAmount() const { return rewardAmount_; }
    bool isRewardReceived() const { return rewardReceived_; }

    static constexpr float kGrantDelay = 0.5f;

private:
    AdController& addController(std::string name);

    uint64_t run_;  // the engine it was made for
    float bannerHeight_ = 0;
    std::map<std::string, std::unique_ptr<AdController>, std::less<>> controllers_;
    std::unique_ptr<AdMovieController> movies_;
    std::array<kiln::ListenerId, 4> listeners_{};
    int rewardAmount_ = 0;
    bool rewardReceived_ = false;
};

}  // namespace nimbo

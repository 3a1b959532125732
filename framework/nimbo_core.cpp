/*
 * Builds the ad placements and the rewarded-movie networks for one run of the engine, and carries
 * a movie from show to reward. Each controller gets its adaptors first and is then prepared, all
 * in the constructor. showAdMovie registers the four movie listeners before it shows; the start
 * event pauses the audio, the reward event is only noted, and the close event resumes the audio,
 * schedules the grant and removes the listeners.
 */
#include "framework/nimbo_core.h"

#include <cstdio>

#include "core/game_events.h"
#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "framework/ad_base_adaptor.h"
#include "framework/adaptors/ad_admob.h"
#include "framework/adaptors/ad_amoad.h"
#include "framework/adaptors/ad_five.h"
#include "framework/adaptors/ad_imobile.h"
#include "framework/adaptors/ad_movie_adaptors.h"
#include "framework/adaptors/ad_nend.h"
#include "framework/util.h"
#include "host/ad_settings.h"

namespace nimbo {

namespace {

constexpr int kBottom = 1;
constexpr float kTallestRatio = 1.776f;

// The screen's sizes, a log for whoever looks: stdout is kept for what a
// user asked for.
void logSize(const char* what, kiln::Size size) {
    // snprintf cuts a longer line to 127 characters and still ends it.
    char line[128];
    std::snprintf(line, sizeof line, "%s width = %f , height = %f", what,
                  static_cast<double>(size.width), static_cast<double>(size.height));
    std::fprintf(stderr, "%s\n", line);
}

void logValue(const char* what, float value) {
    char line[64];
    std::snprintf(line, sizeof line, "%s = %f", what, static_cast<double>(value));
    std::fprintf(stderr, "%s\n", line);
}

}  // namespace

// One hub for each run of the engine, made on first use.
NimboCore& NimboCore::getInstance() {
    // Statics end in the reverse order of their making: the tables made first
    // are still there when the hub's adaptors leave them at exit.
    static const bool tablesMade = (AdBaseIntestitialAdaptor::makeHandleTables(), true);
    static std::unique_ptr<NimboCore> core;
    (void)tablesMade;
    // A new engine run makes the old hub stale, so references kept from an earlier run must not be
    // used after this.
    if (!core || core->run_ != kiln::Engine::get().run()) {
        // The old hub is destroyed before the new one is built; assigning alone would construct
        // the second while the first still lived.
        core.reset();
        core = std::make_unique<NimboCore>();
    }
    return *core;
}

NimboCore::NimboCore() : run_(kiln::Engine::get().run()) {
    bannerHeight_ = Util::getAdBannerHeight();

    // The name is the key for getController and, by AdController's own account, the stem of its
    // save key, so renaming a placement loses its stored rotation.
    AdController& banner = addController("BottomBanner2");
    banner.addAdAdaptor(
        std::make_unique<AdAdMobAdaptor>(std::string(ad_settings::admobBannerUnit), kBottom));
    // Adaptors have to be added before this call, as it prepares the networks already in the list.
    banner.prepare();
    banner.next();

    const kiln::Director& director = kiln::Engine::get().director();
    const kiln::Size frame = Util::frameSize();
    logSize("visiblesizeは", director.getVisibleSize());
    logSize("flamesizeは", frame);
    logSize("Winsizeは", director.getWinSize());
    const float ratio = frame.height / frame.width;
    logValue("tmp_offset_rate", ratio);
    if (ratio <= kTallestRatio) {
        // This value is only logged. A ratio of 1.5 gives 0.27 * 0.5 * 360 = 48.6; between 1.77
        // and the limit it is slightly negative.
        logValue("offset_rate", (1.77f - ratio) * 0.5f * 360);
    }

    AdController& imobile = addController("Interstitial");
    imobile.addAdAdaptor(std::make_unique<AdIMobileInterstitial>(
        ad_settings::imobilePublisher, ad_settings::imobileMedia, ad_settings::imobileSpot));
    imobile.prepare();
    imobile.next();

    AdController& nend = addController("Interstitial2");
    nend.addAdAdaptor(
        std::make_unique<AdNendInterstitial>(std::string(ad_settings::nendInterstitialApiKey),
                                             std::string(ad_settings::nendInterstitialSpot)));
    nend.prepare();
    nend.next();

    AdController& admob = addController("Interstitial3");
    admob.addAdAdaptor(
        std::make_unique<AdAdMobInterstitial>(std::string(ad_settings::admobInterstitialUnit)));
    admob.prepare();

    AdController& five = addController("Interstitial5");
    five.addAdAdaptor(std::make_unique<AdFiveAdaptor>(std::string(ad_settings::fiveAppId),
                                                      std::string(ad_settings::fiveSlotId)));
    five.prepare();
    five.next();

    // The one placement here with two networks, so its rotation has something to alternate
    // between.
    AdController& native = addController("amoad");
    native.addAdAdaptor(std::make_unique<AdAmoadAdaptor>());
    native.addAdAdaptor(std::make_unique<AdNendNative>());
    native.prepare();
    native.next();

    movies_ = std::make_unique<AdMovieController>();
    movies_->addAdAdaptor(std::make_unique<AdApplovinAdaptor>());
    movies_->addAdAdaptor(std::make_unique<AdChartboostAdaptor>());
    movies_->addAdAdaptor(std::make_unique<AdUnityAdsAdaptor>());
    movies_->addAdAdaptor(std::make_unique<AdAdColonyAdaptor>());
}

NimboCore::~NimboCore() {
    // A hub that outlived its engine has lost its listeners with it.
    if (kiln::Engine::exists() && kiln::Engine::get().run() == run_) {
        // The listeners capture this hub, so they must be gone before it is. Their ids mean
        // something only to the run that issued them, hence the test above.
        removeAdMovieEventListener();
    }
}

AdController& NimboCore::addController(std::string name) {
    // The name is copied here because it is moved into the map below.
    auto controller = std::make_unique<AdController>(name);
    AdController& made = *controller;
    // The name must not be in use yet: emplace would keep the earlier entry and the returned
    // reference would have no controller behind it. The controller sits behind a pointer, so the
    // reference survives later additions.
    controllers_.emplace(std::move(name), std::move(controller));
    return made;
}

AdController* NimboCore::getController(std::string_view name) const {
    auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second.get();
}

bool NimboCore::isAdMovieReady() {
    // Asking also settles which network shows, since the movie controller remembers the one that
    // said yes; ask before showAdMovie.
    return movies_ && movies_->isReady();
}

void NimboCore::showAdMovie() {
    if (!movies_) {
        return;
    }
    // Clears listeners left by a movie that never reported its close. Overwriting their ids would
    // leave them registered, and each event would then be handled twice.
    removeAdMovieEventListener();
    // Registered before the show, so that an event sent during it is heard.
    addAdMovieEventListener();
    movies_->show();
}

void NimboCore::addAdMovieEventListener() {
    constexpr int kPriority = 1;
    listeners_ = {
        game_event::listen(
            game_event::callbackAdMovieStart,
            [this](const kiln::EventCustom&) { callbackAdMovieStart(); }, kPriority),
        game_event::listen(
            game_event::callbackAdMovieEnd,
            [this](const kiln::EventCustom&) { callbackAdMovieEnd(); }, kPriority),
        game_event::listen(
            game_event::callbackAdMovieReward,
            [this](const kiln::EventCustom& event) { callbackAdMovieReward(event); }, kPriority),
        game_event::listen(
            game_event::callbackAdMovieClose,
            [this](const kiln::EventCustom&) { callbackAdMovieClose(); }, kPriority),
    };
}

void NimboCore::removeAdMovieEventListener() {
    for (kiln::ListenerId& id : listeners_) {
        // An id of 0 marks an empty slot, which lets show, close and the destructor all call this
        // whether or not listeners are registered.
        if (id != 0) {
            game_event::stopListening(id);
            id = 0;
        }
    }
}

void NimboCore::callbackAdMovieStart() {
    kiln::Audio& audio = kiln::Engine::get().audio();
    // The audio stays paused until the close event, not the end event.
    audio.pauseAllEffects();
    audio.pauseBackgroundMusic();
}

void NimboCore::callbackAdMovieEnd() {}

void NimboCore::callbackAdMovieReward(const kiln::EventCustom& event) {
    // Nothing is granted yet: the flag waits for the close event, which acts on it once the audio
    // is back.
    rewardReceived_ = true;
    rewardAmount_ = game_event::intPayload(event);
}

void NimboCore::callbackAdMovieClose() {
    kiln::Audio& audio = kiln::Engine::get().audio();
    audio.resumeAllEffects();
    audio.resumeBackgroundMusic();
    if (rewardReceived_) {
        if (kiln::Scene* scene = kiln::Engine::get().director().getRunningScene()) {
            // The grant is an action on the running scene, so the release event goes out
            // kGrantDelay after the close and not inside this callback.
            scene->runAction(kiln::Sequence::create(
                {kiln::DelayTime::create(kGrantDelay), kiln::CallFunc::create([] {
                     game_event::send(game_event::eventListenerReleaseResource);
                 })}));
        }
    }
    // Reset so that the next movie, if closed without a reward, does not grant again. The amount
    // keeps its last value.
    rewardReceived_ = false;
    removeAdMovieEventListener();
}

}  // namespace nimbo

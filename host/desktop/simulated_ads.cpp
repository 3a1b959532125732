/*
 * Stands in for the ad networks on the desktop: the host methods the game calls on a network are
 * registered as closures that put a card on the director's overlay or answer from the options.
 * Banner, native and interstitial cards are found again by their name on the overlay, so no
 * pointer to them is kept. What the overlay can't tell sits in one shared Networks object: the
 * options, Five's ids and the flag for a running movie. Interstitials with a listener and movies
 * answer later, through closures handed to their card.
 */
#include "host/desktop/simulated_ads.h"

#include <map>
#include <memory>
#include <string>

#include "engine/action/actions.h"
#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "host/desktop/ad_cards.h"
#include "host/exported_callbacks.h"
#include "host/host_classes.h"
#include "texts/texts.h"

namespace host {

namespace {

constexpr int kFiveReady = 3;
constexpr int kFiveLoading = 1;

// The four answers a movie network gives, by the network's class.
struct MovieCallbacks {
    void (*start)(CallEnv*, CallClass*);
    void (*reward)(CallEnv*, CallClass*, int);
    void (*end)(CallEnv*, CallClass*);
    void (*close)(CallEnv*, CallClass*);
};

// Ties a network's class to its switch in Fill and to its callbacks. The switch is a pointer to
// member, so one loop can read a different bool for each row.
struct MovieNetwork {
    std::string_view hostClass;
    bool ad_settings::Fill::*fill;
    MovieCallbacks callbacks;
};

const MovieNetwork kMovieNetworks[] = {
    {classes::applovin,
     &ad_settings::Fill::applovinMovie,
     {Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieStart,
      Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieReward,
      Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieEnd,
      Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieClose}},
    {classes::chartboost,
     &ad_settings::Fill::chartboostMovie,
     {Java_jp_co_kavori_nimbobase_adaptors_AdChartboostAdaptor_callbackAdMovieStart,
      Java_jp_co_kavori_nimbobase_adaptors_AdChartboostAdaptor_callbackAdMovieReward,
      Java_jp_co_kavori_nimbobase_adaptors_AdChartboostAdaptor_callbackAdMovieEnd,
      Java_jp_co_kavori_nimbobase_adaptors_AdChartboostAdaptor_callbackAdMovieClose}},
    {classes::unityAds,
     &ad_settings::Fill::unityAdsMovie,
     {Java_jp_co_kavori_nimbobase_adaptors_AdUnityAdsAdaptor_callbackAdMovieStart,
      Java_jp_co_kavori_nimbobase_adaptors_AdUnityAdsAdaptor_callbackAdMovieReward,
      Java_jp_co_kavori_nimbobase_adaptors_AdUnityAdsAdaptor_callbackAdMovieEnd,
      Java_jp_co_kavori_nimbobase_adaptors_AdUnityAdsAdaptor_callbackAdMovieClose}},
    {classes::adColony,
     &ad_settings::Fill::adColonyMovie,
     {Java_jp_co_kavori_nimbobase_adaptors_AdAdColonyAdaptor_callbackAdMovieStart,
      Java_jp_co_kavori_nimbobase_adaptors_AdAdColonyAdaptor_callbackAdMovieReward,
      Java_jp_co_kavori_nimbobase_adaptors_AdAdColonyAdaptor_callbackAdMovieEnd,
      Java_jp_co_kavori_nimbobase_adaptors_AdAdColonyAdaptor_callbackAdMovieClose}},
};

using InterstitialClosed = void (*)(CallEnv*, CallClass*, int, int);

// What the simulated networks hold between calls.
struct Networks {
    SimulatedAdsOptions options;
    bool bannerPrepared = false;
    bool moviePlaying = false;
    std::map<int, bool> fiveInterstitials;  // object id -> loaded
    // Starts at 1 and only grows, so 0 is not handed out and a deleted id does not come back.
    int nextFive = 1;
};

kiln::Node& overlay() {
    return kiln::Engine::get().director().getOverlay();
}

bool onOverlay(const std::string& name) {
    return overlay().getChildByName(name) != nullptr;
}

// Does nothing when the card is not there, which covers a show or hide that comes before prepare
// and a network without fill.
void setShown(const std::string& name, bool shown) {
    if (kiln::Node* node = overlay().getChildByName(name)) {
        node->setVisible(shown);
    }
}

// A full-screen interstitial; the close button tells the network's listener
// when the network has one.
void showInterstitial(const std::string& line, std::function<void()> closed = nullptr) {
    // One interstitial at a time, whichever network asks, since they share one name. A second
    // request is dropped together with its closed callback, so its listener hears nothing.
    if (onOverlay(ad_cards::kInterstitial)) {
        return;
    }
    auto card = ad_cards::interstitial(line, std::move(closed));
    overlay().addChild(card, ad_cards::kInterstitialZ, ad_cards::kInterstitial);
}

// The answer of a network that reports its close, with the handles it was shown with.
std::function<void()> reportClose(DesktopHost& desktop, std::string_view hostClass,
                                  InterstitialClosed closed, Args args) {
    // The handles are the last two arguments in either signature: indexes 0 and 1 of (II)V, 1 and
    // 2 of (III)V. When there are too few arguments the unsigned subtraction wraps to a huge
    // index, intArg finds nothing there, and that handle becomes 0.
    const int adaptor = intArg(args, args.size() - 2).value_or(0);
    const int listener = intArg(args, args.size() - 1).value_or(0);
    // The ints are copied out because args is only borrowed for the call, while this runs when the
    // card is closed. The host is kept as a bare pointer and has to outlive the card.
    return [host = &desktop, hostClass, closed, adaptor, listener] {
        host->callingBack({hostClass, "onClosedInterstitial", "(II)V"}, {adaptor, listener});
        closed(nullptr, nullptr, adaptor, listener);
    };
}

void addBanner(DesktopHost& desktop, const std::shared_ptr<Networks>& networks) {
    auto prepare = [networks](Args) {
        // A repeated prepare leaves the existing banner as it is, visible or not; a second child
        // of the same name could not be told apart by name.
        if (networks->options.fill.banner && !onOverlay(ad_cards::kBanner)) {
            auto banner = ad_cards::banner();
            banner->setVisible(false);
            overlay().addChild(banner, ad_cards::kBannerZ, ad_cards::kBanner);
        }
        return Answer{};
    };
    desktop.add({classes::adMob, "prepareAdMobBannerBottom", "(Ljava/lang/String;)V"}, prepare);
    desktop.add({classes::adMob, "showBottom", "()V"}, [](Args) {
        setShown(ad_cards::kBanner, true);
        return Answer{};
    });
    desktop.add({classes::adMob, "hideBottom", "()V"}, [](Args) {
        setShown(ad_cards::kBanner, false);
        return Answer{};
    });
    desktop.add({classes::utilImpl, "getAdBannerHeight", "()I"}, [networks](Args) {
        // Depends on fill alone, so the game gets the same height before the banner is prepared
        // and while it is hidden.
        return Answer{networks->options.fill.banner ? ad_settings::kBannerPixels : 0};
    });
}

void addNative(DesktopHost& desktop, const std::shared_ptr<Networks>& networks) {
    // Both native networks draw into the one card in the stage's corner.
    struct NativeNetwork {
        std::string_view hostClass;
        const char* card;
        std::string_view prepare, show, hide, reload;
        bool ad_settings::Fill::*fill;
        std::string_view Texts::*line;
    };
    const NativeNetwork natives[] = {
        {classes::amoad, "adNativeAmoad", "createAmoad", "showAmoad", "hideAmoad", "reloadAmoad",
         &ad_settings::Fill::amoadNative, &Texts::adNativeAmoad},
        {classes::nendModule, "adNativeNend", "prepareNative", "showNative", "hideNative",
         "reloadNative", &ad_settings::Fill::nendNative, &Texts::adNativeNend},
    };
    for (const NativeNetwork& native : natives) {
        // Name, switch and line are copied into the closures, as the natives array ends with this
        // function. The line is thus fixed at registration, whereas the interstitials look theirs
        // up at each show.
        const std::string name = native.card;
        const bool filled = networks->options.fill.*native.fill;
        const std::string line(texts().*native.line);
        auto make = [name, filled, line](Args) {
            if (filled && !onOverlay(name)) {
                auto card = ad_cards::native(line);
                // The card needs its name for onOverlay and setShown to find it; addChild is
                // called here without one.
                card->setName(name);
                card->setVisible(false);
                overlay().addChild(card, ad_cards::kNativeZ);
            }
            return Answer{};
        };
        // Reload shares the prepare closure: with the card present it changes nothing, and without
        // it a hidden one is made if the network has fill.
        desktop.add({native.hostClass, native.prepare, "()V"}, make);
        desktop.add({native.hostClass, native.reload, "()V"}, make);
        desktop.add({native.hostClass, native.show, "()V"}, [name](Args) {
            setShown(name, true);
            return Answer{};
        });
        desktop.add({native.hostClass, native.hide, "()V"}, [name](Args) {
            setShown(name, false);
            return Answer{};
        });
    }
}

void addInterstitials(DesktopHost& desktop, const std::shared_ptr<Networks>& networks) {
    auto noop = [](Args) { return Answer{}; };
    desktop.add({classes::adMob, "prepareInterstitial", "(Ljava/lang/String;)V"}, noop);
    desktop.add({classes::adMob, "showInterstitial", "(II)V"}, [networks, &desktop](Args args) {
        if (networks->options.fill.admobInterstitial) {
            showInterstitial(
                std::string(texts().adWelcome),
                reportClose(
                    desktop, classes::adMob,
                    Java_jp_co_kavori_nimbobase_adaptors_AdAdMobAdaptor_onClosedInterstitial,
                    args));
        }
        return Answer{};
    });
    desktop.add({classes::adIMobileAdaptor, "prepareAdIMobileInterstitial", "(III)V"}, noop);
    desktop.add(
        {classes::adIMobileAdaptor, "showAdIMobileInterstitial", "(III)V"},
        [networks, &desktop](Args args) {
            if (networks->options.fill.imobileInterstitial) {
                showInterstitial(
                    std::string(texts().adMoreFactories),
                    reportClose(
                        desktop, classes::adIMobileAdaptor,
                        Java_jp_co_kavori_nimbobase_adaptors_AdIMobileAdaptor_onClosedInterstitial,
                        args));
            }
            return Answer{};
        });
    desktop.add({classes::adIMobileAdaptor, "pause", "()V"}, noop);
    desktop.add({classes::adIMobileAdaptor, "resume", "()V"}, noop);
    desktop.add(
        {classes::nendModule, "createInterstitial", "(Ljava/lang/String;Ljava/lang/String;)V"},
        noop);
    desktop.add({classes::nendModule, "showInterstitial", "()V"}, [networks](Args) {
        if (networks->options.fill.nendInterstitial) {
            showInterstitial(std::string(texts().adUkonSwarm));
        }
        return Answer{};
    });
    desktop.add({classes::nendModule, "pause", "()V"}, noop);
    desktop.add({classes::nendModule, "resume", "()V"}, noop);
    desktop.add({classes::adAdcropsAdaptor, "showInterstitial", "()V"}, [networks](Args) {
        if (networks->options.fill.adcropsInterstitial) {
            showInterstitial(std::string(texts().adVoyage));
        }
        return Answer{};
    });
    // The offer wall does not depend on a fill switch. It shares the interstitials' depth but has
    // its own name, so one of each can be up together.
    desktop.add({classes::adAdcropsAdaptor, "show", "()V"}, [](Args) {
        if (!onOverlay(ad_cards::kOfferWall)) {
            overlay().addChild(ad_cards::offerWall(), ad_cards::kInterstitialZ,
                               ad_cards::kOfferWall);
        }
        return Answer{};
    });
    desktop.add({classes::adAdcropsAdaptor, "startTask", "()V"}, noop);
    desktop.add({classes::adAdcropsAdaptor, "stopTask", "()V"}, noop);
}

void addFive(DesktopHost& desktop, const std::shared_ptr<Networks>& networks) {
    auto noop = [](Args) { return Answer{}; };
    desktop.add({classes::fivePlugin, "initialize", "(Ljava/lang/String;I)V"}, noop);
    desktop.add({classes::fivePlugin, "enableSound", "(Z)V"}, noop);
    desktop.add({classes::fivePlugin, "enableLoading", "(Z)V"}, noop);
    desktop.add({classes::fivePlugin, "createInterstitial", "(Ljava/lang/String;)I"},
                [networks](Args) {
                    // A new ad starts unloaded. With fill on, the first id is 1: getState(1) gives
                    // 1, then 3 once loadAd(1) has run, and show(1) opens a card only from then
                    // on.
                    const int id = networks->nextFive++;
                    networks->fiveInterstitials[id] = false;
                    return Answer{id};
                });
    desktop.add({classes::fivePlugin, "loadAd", "(I)V"}, [networks](Args args) {
        // A missing or mistyped id reads as 0, which createInterstitial does not hand out, so the
        // lookup fails and nothing changes.
        auto it = networks->fiveInterstitials.find(intArg(args, 0).value_or(0));
        if (it != networks->fiveInterstitials.end()) {
            // Loading finishes at once. Without fill the flag stays false, so getState keeps
            // answering kFiveLoading.
            it->second = networks->options.fill.fiveInterstitial;
        }
        return Answer{};
    });
    desktop.add({classes::fivePlugin, "getState", "(I)I"}, [networks](Args args) {
        auto it = networks->fiveInterstitials.find(intArg(args, 0).value_or(0));
        if (it == networks->fiveInterstitials.end()) {
            return Answer{0};
        }
        return Answer{it->second ? kFiveReady : kFiveLoading};
    });
    desktop.add({classes::fivePlugin, "show", "(I)V"}, [networks](Args args) {
        auto it = networks->fiveInterstitials.find(intArg(args, 0).value_or(0));
        if (it != networks->fiveInterstitials.end() && it->second) {
            showInterstitial(std::string(texts().adWorks));
        }
        return Answer{};
    });
    desktop.add({classes::fivePlugin, "deleteInterstitial", "(I)V"}, [networks](Args args) {
        networks->fiveInterstitials.erase(intArg(args, 0).value_or(0));
        return Answer{};
    });
}

void addMovies(DesktopHost& desktop, const std::shared_ptr<Networks>& networks) {
    for (const MovieNetwork& network : kMovieNetworks) {
        const bool filled = networks->options.fill.*network.fill;
        const MovieCallbacks callbacks = network.callbacks;
        desktop.add({network.hostClass, "init", "()V"}, [](Args) { return Answer{}; });
        desktop.add({network.hostClass, "isReady", "()Z"},
                    [networks, filled](Args) { return Answer{filled && !networks->moviePlaying}; });
        const std::string_view hostClass = network.hostClass;
        DesktopHost* host = &desktop;
        // Reports a callback to the host under the signature that fits its arguments: the reward's
        // amount gives (I)V, an empty list ()V. It captures a pointer and a string_view by value,
        // because it is itself copied into closures that run after this loop.
        auto say = [host, hostClass](std::string_view callback, std::initializer_list<Arg> args) {
            host->callingBack({hostClass, callback, args.size() ? "(I)V" : "()V"}, args);
        };
        desktop.add({network.hostClass, "show", "()V"}, [networks, filled, callbacks, say](Args) {
            if (!filled || networks->moviePlaying) {
                return Answer{};
            }
            // One flag for all the movie networks: until the close answer clears it, isReady is
            // false and show does nothing for each of them.
            networks->moviePlaying = true;
            ad_cards::MovieAnswers answers{
                .start =
                    [callbacks, say] {
                        say("callbackAdMovieStart", {});
                        callbacks.start(nullptr, nullptr);
                    },
                .reward =
                    [callbacks, say, amount = networks->options.movieReward] {
                        // The end follows the reward within one step, so the two arrive together
                        // and in this order. The amount was copied when show ran.
                        say("callbackAdMovieReward", {amount});
                        callbacks.reward(nullptr, nullptr, amount);
                        say("callbackAdMovieEnd", {});
                        callbacks.end(nullptr, nullptr);
                    },
                .close =
                    [callbacks, say, networks] {
                        // Cleared ahead of the callback, so a game that asks isReady or shows the
                        // next movie from inside it is not refused because of the movie that just
                        // closed.
                        networks->moviePlaying = false;
                        say("callbackAdMovieClose", {});
                        callbacks.close(nullptr, nullptr);
                    },
            };
            overlay().addChild(ad_cards::movie(networks->options.movieSeconds, std::move(answers)),
                               ad_cards::kMovieZ, ad_cards::kMovie);
            return Answer{};
        });
    }
}

}  // namespace

void addSimulatedAds(DesktopHost& desktop, const SimulatedAdsOptions& options) {
    // The closures that need this state each hold a share of it, so it lives as long as the
    // desktop keeps those methods or a movie card keeps its answers.
    auto networks = std::make_shared<Networks>();
    // Has to come before the add functions: addNative and addMovies read the fill while they
    // register.
    networks->options = options;
    addBanner(desktop, networks);
    addNative(desktop, networks);
    addInterstitials(desktop, networks);
    addFive(desktop, networks);
    addMovies(desktop, networks);
}

}  // namespace host

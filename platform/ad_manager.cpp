/*
 * Turns the game's ad calls into calls on controllers that the hub finds by name; where the hub
 * has no such controller, the call does nothing. One manager serves one engine run, and the first
 * request in a new run replaces it. Interstitials take two paths: a fixed controller is prepared
 * and moved on, while a weighted pick shows the chosen controller's current adaptor as it stands.
 * The overlay shows one of two forms at a time, and alternation_ holds which comes next.
 */
#include "platform/ad_manager.h"

#include <random>
#include <vector>

#include "engine/base/random.h"
#include "engine/engine.h"
#include "engine/scene/button.h"
#include "framework/ad_controller.h"
#include "framework/nimbo_core.h"

namespace {

constexpr int kBottom = 1;
constexpr int kRecommendZ = 5;

uint32_t deviceSeed() {
    return std::random_device{"/dev/urandom"}();
}

// One holder for both makers below, so a manager seeded by SeedInstance is the one GetInstance
// then returns for the rest of that run.
std::unique_ptr<AdManager>& instance() {
    static std::unique_ptr<AdManager> made;
    return made;
}

}  // namespace

AdManager& AdManager::GetInstance() {
    std::unique_ptr<AdManager>& made = instance();
    // Replacing the manager destroys the old one, so a reference must not be kept from one run to
    // the next.
    if (!made || made->run_ != kiln::Engine::get().run()) {
        made = std::make_unique<AdManager>(deviceSeed());
    }
    return *made;
}

AdManager& AdManager::SeedInstance(uint32_t seed) {
    std::unique_ptr<AdManager>& made = instance();
    made = std::make_unique<AdManager>(seed);
    // std::function copies what it holds; behind the shared pointer, copies go on drawing from one
    // sequence instead of each repeating it.
    made->setSeedSource([seeds = std::make_shared<std::mt19937>(seed)] { return (*seeds)(); });
    return *made;
}

AdManager::AdManager(uint32_t seed, nimbo::NimboCore* core)
    : core_(core), run_(kiln::Engine::get().run()), seedSource_(deviceSeed) {
    std::mt19937 bit(seed);
    alternation_ = kiln::uniformInt(bit, 0, 1) == 0;
}

nimbo::NimboCore& AdManager::core() const {
    return core_ ? *core_ : nimbo::NimboCore::getInstance();
}

void AdManager::ShowBanner(int position) {
    if (position != kBottom) {
        return;
    }
    if (nimbo::AdController* banner = core().getController("BottomBanner2")) {
        banner->hide();
        banner->next();
        banner->show();
    }
}

void AdManager::HideBanner() {
    if (nimbo::AdController* banner = core().getController("BottomBanner2")) {
        banner->hide();
    }
}

void AdManager::showInterstitialThrough(std::string_view name) {
    nimbo::AdController* controller = core().getController(name);
    if (!controller) {
        return;
    }
    // The cast gives null both for no adaptor and for one that is not an interstitial, so neither
    // needs its own check.
    if (auto* current =
            dynamic_cast<nimbo::AdBaseIntestitialAdaptor*>(controller->currentAdaptor())) {
        current->setCloseListener(nullptr);
    }
    controller->prepare();
    controller->hide();
    controller->next();
    controller->show();
}

void AdManager::ShowInterstitial() {
    showInterstitialThrough("Interstitial3");
}

void AdManager::ShowInterstitialIMobile() {
    showInterstitialThrough("Interstitial");
}

void AdManager::pickInterstitial(std::initializer_list<std::string_view> controllers,
                                 std::initializer_list<double> weights) {
    // Each pick takes exactly one seed, before the controller is looked up, so a missing
    // controller does not shift later picks. The two lists pair up by position and must be equally
    // long.
    std::mt19937 engine(seedSource_());
    const std::string_view name = controllers.begin()[kiln::weightedIndex(engine, weights)];
    nimbo::AdController* controller = core().getController(name);
    if (!controller) {
        return;
    }
    nimbo::AdBaseAdaptor* current = controller->currentAdaptor();
    if (!current) {
        return;
    }
    if (auto* interstitial = dynamic_cast<nimbo::AdBaseIntestitialAdaptor*>(current)) {
        interstitial->setCloseListener(nullptr);
    }
    current->show();
}

void AdManager::ShowTapSwitchInterstitial() {
    pickInterstitial({"Interstitial", "Interstitial2", "Interstitial3", "Interstitial5"},
                     {23, 23, 23, 30});
}

void AdManager::ShowRecommendInterstitial() {
    pickInterstitial({"Interstitial", "Interstitial2", "Interstitial5"}, {33, 33, 33});
}

void AdManager::ShowAmoad() {
    if (nimbo::AdController* native = core().getController("amoad")) {
        native->prepare();
        native->reload();
        native->show();
    }
}

void AdManager::HideAmoad() {
    if (nimbo::AdController* native = core().getController("amoad")) {
        native->hide();
    }
}

void AdManager::CreateRecommend(kiln::Node& layer) {
    if (!recommend_.expired()) {
        return;
    }
    auto button = kiln::Button::create("icon_bg_ad.png");
    if (!button) {
        return;
    }
    button->setName("recommendButton");
    button->setAnchorPoint({0, 0});
    button->setPosition({0, 1080});
    button->setTouchEnabled(true);
    // The listener holds a bare this: the manager must outlive the button.
    button->addClickEventListener([this](kiln::Node*) { ShowRecommendInterstitial(); });
    layer.addChild(button, kRecommendZ);
    recommend_ = button;
}

void AdManager::ShowRecommend() {
    if (auto button = recommend_.lock()) {
        button->setVisible(true);
        button->setTouchEnabled(true);
    }
}

void AdManager::HideRecommend() {
    if (auto button = recommend_.lock()) {
        button->setVisible(false);
        button->setTouchEnabled(false);
    }
}

void AdManager::RemoveRecommend() {
    if (auto button = recommend_.lock()) {
        button->removeFromParentAndCleanup(true);
    }
    // Lets CreateRecommend make a new button even if something else still holds the old one.
    recommend_.reset();
}

void AdManager::ShowOverlayAd() {
    overlayOn_ = true;
    changeOverlayAd();
}

void AdManager::HideOverlayAd() {
    overlayOn_ = false;
    HideAmoad();
    HideRecommend();
}

// With alternation_ true, successive calls show the recommend button, the native ad, then the
// button again. overlayOn_ is not consulted, so a call after HideOverlayAd shows an ad once more.
void AdManager::changeOverlayAd() {
    if (alternation_) {
        HideAmoad();
        ShowRecommend();
    } else {
        ShowAmoad();
        HideRecommend();
    }
    alternation_ = !alternation_;
}

#include "app/autoplayer.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/session.h"
#include "app/window_run.h"
#include "core/save_data.h"
#include "engine/director/director.h"
#include "engine/scene/button.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scroll_view.h"
#include "game/factories/factory.h"
#include "game/main/main_game.h"
#include "game/screens/screen_stack.h"
#include "game/shop/item_shop.h"

namespace milfos::app {

namespace {

constexpr double kFrame = kiln::Director::kFrameInterval;
constexpr double kMinute = 60;
constexpr double kDay = 24 * 60 * 60;
// The part of the screen between the top and bottom bars, where a tap lands
// on the stage.
constexpr float kStageLow = 260;
constexpr float kStageHigh = 1060;
constexpr int kPageWait = 20;      // frames for a page turn or a bubble to arrive
constexpr double kShopEvery = 60;  // seconds of a session between visits to the shop

double wallNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

kiln::Node* visible(kiln::Scene& scene, const std::string& name) {
    kiln::Node* node = scene.findByName(name);
    return node && node->isVisibleInTree() ? node : nullptr;
}

kiln::Vec2 centre(const kiln::Node& node) {
    const kiln::Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

bool onScreen(kiln::Vec2 point) {
    return point.x >= 0 && point.x <= 720 && point.y >= kStageLow && point.y <= kStageHigh;
}

MainGame* findGame(kiln::Scene& scene) {
    for (const auto& child : scene.getChildren()) {
        if (auto* game = dynamic_cast<MainGame*>(child.get())) {
            return game;
        }
    }
    return nullptr;
}

}  // namespace

Autoplayer::Autoplayer(Session& session, AutoplayProfile profile, Limits limits)
    : session_(session), input_(session.input()), profile_(std::move(profile)), limits_(limits) {
    log_.profile = profile_.name;
    log_.seed = session.seed();
}

PaceLog Autoplayer::run() {
    const double wallStart = wallNow();
    observe();
    addRow("start");
    for (;;) {
        act();
        if (session_.frame() % 60 == 0) {
            takeQuitEvents(session_);  // a stopped run still writes its report
        }
        if (!session_.advance()) {
            log_.stopReason = "the run was stopped";
            break;
        }
        sessionElapsed_ += kFrame;
        log_.gameSeconds += kFrame;
        log_.sessionSeconds += kFrame;
        observe();
        log_.wallSeconds = wallNow() - wallStart;
        progress(false);
        if (static_cast<int>(log_.endings.size()) >= limits_.endings) {
            log_.stopReason = "round " + std::to_string(limits_.endings) + " ending";
            break;
        }
        if (limits_.gameSeconds && log_.gameSeconds >= *limits_.gameSeconds) {
            log_.stopReason = "game time limit";
            break;
        }
        if (sessionElapsed_ >= profile_.sessionSeconds && !pendingEnd_) {
            endSession();
        }
    }
    addRow("stop");
    log_.wallSeconds = wallNow() - wallStart;
    progress(true);
    return log_;
}

void Autoplayer::endSession() {
    ++log_.sessions;
    addRow("background");
    input_.enterBackground();
    double away = profile_.everySeconds - sessionElapsed_;
    if (limits_.gameSeconds) {
        away = std::min(away, *limits_.gameSeconds - log_.gameSeconds);
    }
    away = std::max(away, 0.0);
    input_.advanceClock(away);
    log_.gameSeconds += away;
    nextMinute_ = std::max(nextMinute_, log_.gameSeconds);
    input_.enterForeground();
    addRow("foreground");
    sessionElapsed_ = 0;
    nextShop_ = 0;
}

void Autoplayer::tap(kiln::Vec2 point, int wait) {
    input_.touch(kiln::TouchPhase::Began, point);
    pendingEnd_ = point;
    cooldown_ = wait;
    ++log_.taps;
}

void Autoplayer::scrollToward(float worldY) {
    // The wheel moves the stage under the pointer; up brings what is above into view.
    input_.wheel({360, 640}, worldY > kStageHigh ? 3.0f : -3.0f);
    cooldown_ = 10;
}

void Autoplayer::act() {
    if (pendingEnd_) {
        input_.touch(kiln::TouchPhase::Ended, *pendingEnd_);
        pendingEnd_.reset();
        return;
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    kiln::Scene* scene = session_.engine().director().getRunningScene();
    if (!scene) {
        return;
    }
    if (auto choice = choose(*scene, findGame(*scene))) {
        tap(choice->first, choice->second);
    }
}

std::optional<std::pair<kiln::Vec2, int>> Autoplayer::choose(kiln::Scene& scene, MainGame* game) {
    // The title: after the first ending a new round, the second Yes of its
    // question included; else carry on.
    const bool newRound = log_.endings.size() == 1 && save::read(save::gameRound) == 1;
    for (const char* button :
         {"YesButton", newRound ? "TitleNextRoundButton" : "TitleContinueButton", "tapToStart"}) {
        if (kiln::Node* node = visible(scene, button)) {
            return std::pair{centre(*node), kPageWait};
        }
    }
    for (const char* button : {"endingButton", "talkEndingPictureClose", "openingNext"}) {
        if (kiln::Node* node = visible(scene, button)) {
            const kiln::Vec2 at = centre(*node);
            if (at.y < 40 || at.y > 1240) {
                scrollToward(at.y);
                return std::nullopt;
            }
            return std::pair{at, kPageWait};
        }
    }
    if (visible(scene, "storyTalk")) {
        lastStoryScreen_ = "talk";
        return std::pair{kiln::Vec2{100, 60}, kPageWait};
    }
    if (visible(scene, "storyNote")) {
        lastStoryScreen_ = "note";
        return std::pair{kiln::Vec2{400, 600}, kPageWait};
    }
    if (visible(scene, "scenario")) {
        lastStoryScreen_ = "opening";
        return std::pair{kiln::Vec2{360, 640}, kPageWait};
    }
    if (visible(scene, "factoryPopup")) {
        const char* next = boughtInPopup_ ? "popupCloseButton" : "popupBuyButton";
        boughtInPopup_ = !boughtInPopup_;
        if (kiln::Node* node = visible(scene, next)) {
            return std::pair{centre(*node), kPageWait};
        }
        return std::nullopt;
    }
    boughtInPopup_ = false;
    if (!game) {
        return std::nullopt;
    }
    if (auto* shop = dynamic_cast<ItemShop*>(game->getScreens().find(MainGame::kShopTag))) {
        return chooseInShop(scene, *shop, game->getStock());
    }
    if (!game->getScreens().empty()) {
        // A screen the player did not mean to open (shop, collection, ...): back out.
        input_.key(kiln::Key::Back);
        cooldown_ = kPageWait;
        return std::nullopt;
    }
    for (const char* name : {"ukon", "talkIcon", "storyIcon"}) {
        if (kiln::Node* node = visible(scene, name)) {
            const kiln::Vec2 at = centre(*node);
            if (onScreen(at) || std::string(name) != "ukon") {
                return std::pair{at, 5};
            }
            scrollToward(at.y);
            return std::nullopt;
        }
    }
    if (auto factory = chooseFactory(*game)) {
        return factory;
    }
    if (sessionElapsed_ >= nextShop_) {
        nextShop_ = sessionElapsed_ + kShopEvery;
        if (kiln::Node* button = visible(scene, "shopButton")) {
            return std::pair{centre(*button), kPageWait};
        }
    }
    if (kiln::Node* area = visible(scene, "tapArea")) {
        const kiln::Vec2 at = centre(*area);
        if (!onScreen(at)) {
            scrollToward(at.y);
            return std::nullopt;
        }
        const int wait = std::max(0, static_cast<int>(60 / profile_.tapsPerSecond) - 2);
        return std::pair{at, wait};
    }
    return std::nullopt;
}

std::optional<std::pair<kiln::Vec2, int>> Autoplayer::chooseInShop(kiln::Scene& scene,
                                                                   ItemShop& shop, double stock) {
    if (kiln::Node* buy = visible(scene, "itemBuyButton")) {
        kiln::Node* close = visible(scene, "itemCloseButton");
        kiln::Node* next = boughtItem_ && close ? close : buy;
        boughtItem_ = !boughtItem_;
        return std::pair{centre(*next), kPageWait};
    }
    if (kiln::Node* close = visible(scene, "itemCloseButton")) {
        return std::pair{centre(*close), kPageWait};
    }
    boughtItem_ = false;
    // Items say what they change but not by how much, so the cheapest goes first;
    // a shell only while there is room for one.
    const bool roomForShell = save::read(save::shooter) < save::read(save::shooterLimit);
    std::optional<int> cheapest;
    double lowest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < ItemCatalogue::kCount; ++i) {
        const Item& item = shop.getItem(i);
        const double price = item.currentPrice();
        const bool wanted = item.isShooterUnit() ? roomForShell : !item.soldOut;
        if (wanted && item.shopOn && item.sellOn && stock >= price && price < lowest) {
            cheapest = i;
            lowest = price;
        }
    }
    if (cheapest) {
        if (kiln::Node* cell = visible(scene, "itemCell" + std::to_string(*cheapest))) {
            const kiln::Vec2 at = centre(*cell);
            if (onScreen(at)) {
                return std::pair{at, kPageWait};
            }
            scrollToward(at.y);
            return std::nullopt;
        }
    }
    input_.key(kiln::Key::Back);
    cooldown_ = kPageWait;
    return std::nullopt;
}

std::optional<std::pair<kiln::Vec2, int>> Autoplayer::chooseFactory(MainGame& game) {
    const double stock = game.getStock();
    const kiln::Button* best = nullptr;
    double bestPayback = std::numeric_limits<double>::infinity();
    for (const auto& factory : game.getFactories()) {
        auto* button = factory->getChildByTag<kiln::Button>(Factory::kButtonTag);
        if (!button || !button->isTouchEnabled() || !button->isVisibleInTree() ||
            factory->getNumbers() >= factory->getMaxNumber()) {
            continue;
        }
        const double price = factory->getPrice();
        const double payback = price / std::max(1e-9, static_cast<double>(factory->getRate()));
        if (stock >= price && payback < bestPayback) {
            best = button;
            bestPayback = payback;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    const kiln::Vec2 at = centre(*best);
    if (!onScreen(at)) {
        scrollToward(at.y);
        return std::nullopt;
    }
    return std::pair{at, kPageWait};
}

void Autoplayer::observe() {
    const int counter = save::read(save::scenarioCompleteFlag);
    if (lastCounter_ >= 0 && counter > lastCounter_) {
        log_.steps.push_back(
            {counter, lastStoryScreen_, log_.gameSeconds, log_.gameSeconds - lastStep_});
        lastStep_ = log_.gameSeconds;
        lastCounter_ = counter;
        addRow("story " + std::to_string(counter));
    }
    lastCounter_ = counter;
    kiln::Scene* scene = session_.engine().director().getRunningScene();
    const bool ending = scene && scene->findByName("endingScene");
    if (ending && !endingShown_) {
        log_.endings.push_back(log_.gameSeconds);
        addRow("ending " + std::to_string(log_.endings.size()));
    }
    endingShown_ = ending;
    const int round = save::read(save::gameRound);
    if (lastRound_ && round != lastRound_) {
        addRow("round " + std::to_string(round));
    }
    lastRound_ = round;
    if (log_.gameSeconds >= nextMinute_) {
        addRow("");
        nextMinute_ += kMinute;
    }
}

void Autoplayer::addRow(std::string event) {
    PaceRow row;
    row.gameSeconds = log_.gameSeconds;
    row.gross = save::read(save::grossChinsuko);
    row.stock = save::read(save::chinsuko);
    row.rate = save::read(save::productRate);
    row.story = save::read(save::scenarioCompleteFlag);
    if (kiln::Scene* scene = session_.engine().director().getRunningScene()) {
        if (MainGame* game = findGame(*scene)) {
            row.stock = game->getStock();
            for (const auto& factory : game->getFactories()) {
                row.factories += factory->getNumbers();
            }
        }
    }
    row.shells = save::read(save::shooter);
    row.invasions = save::read(save::visitUkon);
    row.event = std::move(event);
    log_.rows.push_back(std::move(row));
}

void Autoplayer::progress(bool force) {
    if (!force && log_.wallSeconds - lastProgressWall_ < 1) {
        return;
    }
    lastProgressWall_ = log_.wallSeconds;
    std::fprintf(stderr, "autoplay %s: day %.2f, story step %d, gross %.4g, %zu endings\n",
                 profile_.name.c_str(), log_.gameSeconds / kDay,
                 save::read(save::scenarioCompleteFlag), save::read(save::grossChinsuko),
                 log_.endings.size());
}

}  // namespace milfos::app

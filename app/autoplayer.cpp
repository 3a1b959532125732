#include "app/autoplayer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "app/session.h"
#include "app/window_run.h"
#include "core/save_data.h"
#include "engine/director/director.h"
#include "engine/scene/button.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scroll_view.h"
#include "game/ending/ending_scene.h"
#include "game/factories/factory.h"
#include "game/items/item_catalogue.h"
#include "game/main/main_game.h"
#include "game/movie/movie_dialogs.h"
#include "game/screens/screen_stack.h"
#include "game/shop/item_shop.h"
#include "host/desktop/ad_cards.h"

namespace milfos::app {

namespace {

constexpr double kFrame = kiln::Director::kFrameInterval;
constexpr double kMinute = 60;
constexpr double kDay = 24 * 60 * 60;
constexpr int kPageWait = 20;      // frames for a page turn or a bubble to arrive
constexpr int kWheelWait = 12;     // frames for the wheel's glide to settle
constexpr double kShopEvery = 60;  // seconds of a session between visits to the shop
// While tapping the submarine a player looks round the screen twice a second.
constexpr double kLookEvery = 0.5;
// The movie icon floats across the top of the submarine's tap area; a tap low
// in it reaches the submarine.
constexpr kiln::Vec2 kSubmarineSpot{0.5f, 0.2f};
// Shells and a larger shell limit bring nothing in; they are bought only
// when they cost at most this share of the stock.
constexpr double kSpareShare = 0.01;
// Between the top and bottom bars of the main screen, where a tap lands on
// the stage or the shop; the story's screens and the title cover the bars.
constexpr Autoplayer::Band kStage{260, 1060};
constexpr Autoplayer::Band kWhole{40, 1240};

// What a player closes or declines as soon as it shows: the ad cards over
// the game, the offer of a movie for a bonus and the bonus it brings.
constexpr std::array kDismissed{host::ad_cards::kInterstitialClose,
                                host::ad_cards::kOfferWallClose,
                                host::ad_cards::kMovieClose,
                                host::ad_cards::kMovieSkip,
                                movie_dialog::kNo,
                                movie_dialog::kResultClose};

std::string cellName(int item) {
    return "itemCell" + std::to_string(item);
}

std::vector<std::string> namesLookedFor() {
    std::vector<std::string> names{"YesButton",
                                   "TitleNextRoundButton",
                                   "TitleContinueButton",
                                   "tapToStart",
                                   "endingButton",
                                   "talkEndingPictureClose",
                                   "openingNext",
                                   "storyTalk",
                                   "storyNote",
                                   "scenario",
                                   "factoryPopup",
                                   "popupBuyButton",
                                   "popupCloseButton",
                                   "itemBuyButton",
                                   "itemCloseButton",
                                   "ukon",
                                   "talkIcon",
                                   "storyIcon",
                                   "shopButton",
                                   "tapArea"};
    for (int i = 0; i < ItemCatalogue::kCount; ++i) {
        names.push_back(cellName(i));
    }
    for (const char* name : kDismissed) {
        names.emplace_back(name);
    }
    return names;
}

double wallNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A point of the node, in fractions of its size from its lower left.
kiln::Vec2 spotOf(const kiln::Node& node, kiln::Vec2 spot) {
    const kiln::Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width * spot.x, size.height * spot.y});
}

const kiln::ScrollView* scrollViewOf(const kiln::Node& node) {
    for (const kiln::Node* up = node.getParent(); up; up = up->getParent()) {
        if (const auto* view = dynamic_cast<const kiln::ScrollView*>(up)) {
            return view;
        }
    }
    return nullptr;
}

bool showsEnding(kiln::Scene& scene) {
    const auto& children = scene.getChildren();
    return std::any_of(children.begin(), children.end(), [](const auto& child) {
        return dynamic_cast<EndingScene*>(child.get()) != nullptr;
    });
}

// Which items are on sale shows only in the shop; what was bought is stored.
int itemsOwnedInStore() {
    int owned = 0;
    for (int i = 0; i < ItemCatalogue::kShooterUnit; ++i) {
        owned += ItemRecord(i).soldOut ? 1 : 0;
    }
    return owned;
}

}  // namespace

Autoplayer::Autoplayer(Session& session, AutoplayProfile profile, Limits limits)
    : session_(session),
      input_(session.input()),
      profile_(std::move(profile)),
      limits_(limits),
      shares_(incomeShares(profile_)),
      look_(namesLookedFor()),
      itemsOwned_(itemsOwnedInStore()) {
    log_.profile = profile_.name;
    log_.seed = session.seed();
}

PaceLog Autoplayer::run() {
    const double wallStart = wallNow();
    observe();
    addRow("start");
    for (;;) {
        act();
        takeQuitEvents(session_);  // a stopped run still writes its report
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
        if (!log_.endings.empty() && log_.endings.back().round >= limits_.endings) {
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
    // Scenes fading into each other take no touches.
    kiln::Director& director = session_.engine().director();
    kiln::Scene* scene = director.getRunningScene();
    if (!scene || director.isInTransition()) {
        return;
    }
    std::optional<Move> move;
    if (auto area = tapping_.lock(); area && area->isRunning() && log_.gameSeconds < nextLook_) {
        move = reach(*area, kStage, tapWait(), kSubmarineSpot);
    } else {
        tapping_.reset();
        move = choose(*scene, MainGame::of(*scene));
    }
    if (!move) {
        return;
    }
    cooldown_ = move->wait;
    switch (move->kind) {
        case Move::Kind::Tap:
            input_.touch(kiln::TouchPhase::Began, move->point);
            pendingEnd_ = move->point;
            ++log_.taps;
            break;
        case Move::Kind::Wheel:
            input_.wheel(move->point, move->notches);
            break;
        case Move::Kind::Back:
            input_.key(kiln::Key::Back);
            break;
    }
}

std::optional<Autoplayer::Move> Autoplayer::tapNamed(std::string_view name, Band band,
                                                     int wait) const {
    const kiln::Node* node = look_.find(name);
    return node ? reach(*node, band, wait) : std::nullopt;
}

// A tap on the spot of the node where it shows within the band, or else a turn of the
// wheel of its scroll view that brings it there; nothing when it can be
// brought into the band by neither.
std::optional<Autoplayer::Move> Autoplayer::reach(const kiln::Node& node, Band band, int wait,
                                                  kiln::Vec2 spot) {
    const kiln::Vec2 at = spotOf(node, spot);
    if (at.y >= band.low && at.y <= band.high && at.x >= 0 &&
        at.x <= kiln::Director::kDesignSize.width) {
        return Move{Move::Kind::Tap, at, 0, wait};
    }
    const kiln::ScrollView* view = scrollViewOf(node);
    if (!view) {
        return std::nullopt;
    }
    // With the container at y the node would be at unscrolled + y; the
    // container goes from the view's height less the inner height up to 0.
    const float now = view->getScrollY();
    const float unscrolled = at.y - now;
    const kiln::Size size = view->getContentSize();
    const float lowest = size.height - view->getInnerContainerSize().height;
    const float from = std::max(band.low - unscrolled, lowest);
    const float to = std::min(band.high - unscrolled, 0.0f);
    if (from > to) {
        return std::nullopt;
    }
    const float wanted = std::clamp((band.low + band.high) / 2 - unscrolled, from, to);
    const kiln::Vec2 over = view->convertToWorldSpace({size.width / 2, size.height / 2});
    // A notch towards the user drags the content up by one wheel step.
    return Move{Move::Kind::Wheel, over, (now - wanted) / kiln::ScrollView::kWheelStep, kWheelWait};
}

std::optional<Autoplayer::Move> Autoplayer::choose(kiln::Scene& scene, MainGame* game) {
    look_.take({&scene, &session_.engine().director().getOverlay()});
    for (const char* button : kDismissed) {
        if (auto move = tapNamed(button, kWhole, kPageWait)) {
            return move;
        }
    }

    // The title: once the first round's ending is seen (in this run or in a
    // save it resumes), a new round, the second Yes of its question included;
    // else carry on.
    const bool newRound = save::read(save::gameRound) == 1 && save::read(save::ending);
    for (const char* button :
         {"YesButton", newRound ? "TitleNextRoundButton" : "TitleContinueButton", "tapToStart",
          "endingButton", "talkEndingPictureClose", "openingNext"}) {
        if (auto move = tapNamed(button, kWhole, kPageWait)) {
            return move;
        }
    }
    if (look_.find("storyTalk")) {
        lastStoryScreen_ = "talk";
        return Move{Move::Kind::Tap, {100, 60}, 0, kPageWait};
    }
    if (look_.find("storyNote")) {
        lastStoryScreen_ = "note";
        return Move{Move::Kind::Tap, {400, 600}, 0, kPageWait};
    }
    if (look_.find("scenario")) {
        lastStoryScreen_ = "opening";
        return Move{Move::Kind::Tap, {360, 640}, 0, kPageWait};
    }
    if (look_.find("factoryPopup")) {
        const char* next = boughtInPopup_ ? "popupCloseButton" : "popupBuyButton";
        boughtInPopup_ = !boughtInPopup_;
        return tapNamed(next, kWhole, kPageWait);
    }
    boughtInPopup_ = false;
    if (!game) {
        return std::nullopt;
    }
    if (auto* shop = dynamic_cast<ItemShop*>(game->getScreens().find(MainGame::kShopTag))) {
        return chooseInShop(*game, *shop);
    }
    if (!game->getScreens().empty()) {
        // A screen the player did not mean to open (collection, history, ...): back out.
        return Move{Move::Kind::Back, {}, 0, kPageWait};
    }
    if (auto move = tapNamed("ukon", kStage, 5)) {
        return move;
    }
    for (const char* icon : {"talkIcon", "storyIcon"}) {
        if (auto move = tapNamed(icon, kWhole, 5)) {
            return move;
        }
    }
    // Once a minute the shop, to see what it has on sale.
    if (sessionElapsed_ >= nextShop_) {
        nextShop_ = sessionElapsed_ + kShopEvery;
        if (auto move = tapNamed("shopButton", kWhole, kPageWait)) {
            return move;
        }
    }
    if (auto best = bestPurchase(*game)) {
        std::optional<Move> move;
        if (best->kind == Purchase::Kind::Item) {
            move = tapNamed("shopButton", kWhole, kPageWait);
        } else if (const auto* button = game->getFactories()[static_cast<std::size_t>(best->index)]
                                            ->getChildByTag<kiln::Button>(Factory::kButtonTag)) {
            move = reach(*button, kStage, kPageWait);
        }
        if (move) {
            return move;
        }
    }
    const kiln::Node* area = look_.find("tapArea");
    if (!area) {
        return std::nullopt;
    }
    std::optional<Move> move = reach(*area, kStage, tapWait(), kSubmarineSpot);
    if (move && move->kind == Move::Kind::Tap) {
        tapping_ = area->weak_from_this();
        nextLook_ = log_.gameSeconds + kLookEvery;
    }
    return move;
}

// The frames between submarine taps, the tap's own two included.
int Autoplayer::tapWait() const {
    return std::max(0, static_cast<int>(60 / profile_.tapsPerSecond) - 2);
}

std::optional<Autoplayer::Move> Autoplayer::chooseInShop(MainGame& game, ItemShop& shop) {
    if (look_.find("itemBuyButton")) {
        const char* next =
            boughtItem_ && look_.find("itemCloseButton") ? "itemCloseButton" : "itemBuyButton";
        boughtItem_ = !boughtItem_;
        return tapNamed(next, kWhole, kPageWait);
    }
    if (auto close = tapNamed("itemCloseButton", kWhole, kPageWait)) {
        return close;
    }
    boughtItem_ = false;
    noteShop(shop);
    std::optional<int> wanted;
    if (auto best = bestPurchase(game); best && best->kind == Purchase::Kind::Item) {
        wanted = best->index;
    } else {
        const double spare = save::read(save::chinsuko) * kSpareShare;
        const bool roomForShell = save::read(save::shooter) < save::read(save::shooterLimit);
        for (int i = 0; i < ItemCatalogue::kCount && !wanted; ++i) {
            const Item& item = shop.getItem(i);
            const bool spareWanted =
                item.isShooterUnit() ? roomForShell : item.effect() == ItemEffect::ShooterLimit;
            if (spareWanted && item.shopOn && item.sellOn && !item.soldOut &&
                item.currentPrice() <= spare) {
                wanted = i;
            }
        }
    }
    if (wanted) {
        if (auto move = tapNamed(cellName(*wanted), kStage, kPageWait)) {
            return move;
        }
    }
    return Move{Move::Kind::Back, {}, 0, kPageWait};
}

// The factory or item that pays for itself soonest, of those the player can
// reach: factories whose button takes a touch, items seen on sale in the shop.
std::optional<Purchase> Autoplayer::bestPurchase(MainGame& game) {
    const auto& factories = game.getFactories();
    std::vector<Purchase> offers;
    for (const Purchase& offer : factoryPurchases(factories, shares_)) {
        const auto* button =
            factories[static_cast<std::size_t>(offer.index)]->getChildByTag<kiln::Button>(
                Factory::kButtonTag);
        if (button && button->isTouchEnabled() && button->isVisibleInTree()) {
            offers.push_back(offer);
        }
    }
    const int tapPower = save::read(save::shotShell);
    for (const ItemRecord& item : onSale_) {
        if (auto offer = itemPurchase(item, factories, tapPower, profile_.tapsPerSecond, shares_)) {
            offers.push_back(*offer);
        }
    }
    return app::bestPurchase(offers, save::read(save::chinsuko), income());
}

// Chinsuko a game second, over sessions and the time away.
double Autoplayer::income() const {
    return save::read(save::productRate) * shares_.production +
           save::read(save::shotShell) * profile_.tapsPerSecond * shares_.taps;
}

// What the open shop has on sale, kept for deciding away from it.
void Autoplayer::noteShop(ItemShop& shop) {
    onSale_.clear();
    itemsOwned_ = 0;
    for (int i = 0; i < ItemCatalogue::kShooterUnit; ++i) {
        const Item& item = shop.getItem(i);
        itemsOwned_ += item.soldOut ? 1 : 0;
        if (item.shopOn && item.sellOn && !item.soldOut) {
            onSale_.push_back(item);
        }
    }
}

void Autoplayer::observe() {
    const int counter = save::read(save::scenarioCompleteFlag);
    if (lastCounter_ >= 0 && counter > lastCounter_) {
        log_.steps.push_back({counter, lastStoryScreen_, log_.gameSeconds,
                              log_.gameSeconds - lastStep_, log_.sessionSeconds - lastStepPlayed_});
        lastStep_ = log_.gameSeconds;
        lastStepPlayed_ = log_.sessionSeconds;
        lastCounter_ = counter;
        addRow("story " + std::to_string(counter));
    }
    lastCounter_ = counter;
    kiln::Scene* scene = session_.engine().director().getRunningScene();
    if (scene != watchedScene_.lock().get()) {
        watchedScene_ = scene ? scene->weak_from_this() : std::weak_ptr<kiln::Node>{};
        const bool ending = scene && showsEnding(*scene);
        if (ending && !endingShown_) {
            const int round = save::read(save::gameRound);
            log_.endings.push_back({round, log_.gameSeconds});
            addRow("ending " + std::to_string(round));
        }
        endingShown_ = ending;
    }
    const int round = save::read(save::gameRound);
    if (lastRound_ && round != lastRound_) {
        onSale_.clear();  // a new round sells afresh
        itemsOwned_ = itemsOwnedInStore();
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
        if (MainGame* game = MainGame::of(*scene)) {
            row.stock = game->getStock();
            for (const auto& factory : game->getFactories()) {
                row.factories += factory->getNumbers();
            }
        }
    }
    row.items = itemsOwned_;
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

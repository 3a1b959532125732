/*
 * Builds one of two picture screens and handles the taps that leave them. The opening is a single
 * scrolling picture whose button, by the mode given at creation, either saves that it was seen and
 * closes, or moves on to the ending. The help shows one page at a time; a page's tag carries its
 * number, and taps count down until page 1 closes the screen.
 */
#include "game/scenario/scenario.h"

#include "core/save_data.h"
#include "engine/action/actions.h"
#include "engine/scene/menu.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "game/ending/ending_scene.h"
#include "game/main/main_game.h"
#include "game/ui/look.h"
#include "platform/ad_manager.h"

namespace {

constexpr float kOpeningHeight = 1630;
constexpr int kLaterPagesZOrder = 70;
// The help is picture series 2 of the scenario pictures.
constexpr char kHelpPicture[] = "scenario/scenario_2_";

}  // namespace

std::shared_ptr<Scenario> Scenario::createOpening(int mode) {
    auto scenario = kiln::makeNode<Scenario>();
    if (scenario) {
        scenario->makeStoryScrollView(mode);
    }
    return scenario;
}

std::shared_ptr<Scenario> Scenario::createHelp() {
    auto scenario = kiln::makeNode<Scenario>();
    if (scenario) {
        scenario->startTutorial();
    }
    return scenario;
}

Scenario::Scenario() {
    place = {zorder::kOpening, MainGame::kScenarioTag};
}

bool Scenario::init() {
    if (!Screen::init()) {
        return false;
    }
    setName("scenario");
    return true;
}

void Scenario::makeStoryScrollView(int mode) {
    // Shown once, and left only by its button.
    policy.music = ScreenMusic::Opening;
    // Set here rather than in the constructor because the help shares this class and keeps the
    // default policy. It has to be in place before the screen is pushed.
    policy.closable = false;

    auto scroll = kiln::ScrollView::create();
    scroll->setBackGroundColor(kiln::Color3B::black());
    scroll->setContentSize({720, 1280});
    // An inner height of 1630 in a 1280 view leaves 350 to scroll. From the top, y 350 to 1630 is
    // in view, so the button centred at y 180 is reached by scrolling down.
    scroll->setInnerContainerSize({720, kOpeningHeight});
    scroll->setAnchorPoint({0, 0});
    scroll->setPosition(0, 0);
    scroll->setName("openingScroll");
    addChild(scroll, 2, kOpeningScrollTag);

    auto story = kiln::Sprite::create("scenario/scenario_openning.png");
    story->setAnchorPoint({0.5f, 0});
    story->setPosition(360, 130);
    scroll->addChild(story);

    auto next = kiln::MenuItem::createWithImages(
        "scenario/next-scene.png", "scenario/next-scene.png", [this, mode](kiln::Node* sender) {
            if (mode == 0) {
                startOpenning(sender);
            } else {
                startEnding(sender);
            }
        });
    next->setPosition(630, 180);
    next->setScale(1.125f);
    next->setName("openingNext");
    auto menu = kiln::Menu::create({next});
    menu->setPosition(0, 0);
    menu->runAction(kiln::RepeatForever::create(
        kiln::Sequence::create({kiln::FadeOut::create(1), kiln::FadeIn::create(1)})));
    scroll->addChild(menu);
    scroll->jumpToTop();
}

void Scenario::startOpenning(kiln::Node* sender) {
    save::write(save::openingEndFlag, true);
    save::write(save::openningDoneFlg, 1);
    // Flushed before the screen goes, so both flags are written out by the time the game can be
    // reached.
    save::flush();
    removeSelfLayer(sender);
}

void Scenario::startTutorial() {
    // The first page gets z-order 900004, the later ones 70.
    addPage(kHelpPages, kPageTagBase + kHelpPages);
}

void Scenario::addPage(int pageNo, int menuZOrder) {
    const std::string picture = kHelpPicture + std::to_string(pageNo) + ".png";
    auto page = kiln::MenuItem::createWithImages(
        picture, picture, [this](kiln::Node* sender) { goNextPage(sender); });
    page->setPosition(360, 630);
    page->setTag(kPageTagBase + pageNo);
    page->setName("helpPage" + std::to_string(pageNo));
    auto menu = kiln::Menu::create({page});
    menu->setPosition(0, 0);
    addChild(menu, menuZOrder);
}

void Scenario::goNextPage(kiln::Node* sender) {
    // Read before the item is removed, since removal may free it. Tag 900004 leads to page 900004
    // - 900000 - 1 = 3; tag 900001 is page 1, the last one shown.
    const int tag = sender->getTag();
    if (tag == kPageTagBase + 1) {
        removeSelfLayer(sender);
        return;
    }
    sender->removeFromParent();
    addPage(tag - kPageTagBase - 1, kLaterPagesZOrder);
}

// Off the stack, which brings the overlay ad back once nothing covers the game.
void Scenario::removeSelfLayer(kiln::Node* /*sender*/) {
    dismiss();
}

void Scenario::startEnding(kiln::Node* /*sender*/) {
    // Unlike startOpenning, this path writes no flags and does not dismiss the screen.
    AdManager::GetInstance().HideOverlayAd();
    EndingScene::open();
}

/*
 * Builds the collection screen and keeps its numbers current. init makes one Ukon record per kind,
 * has sideSlide let those records draw themselves into a grid layer, adds the share buttons and
 * lays out the statistics panel. From then on update copies the save records into the labels made
 * by init and buildStatistics, so those labels must exist before its first run. A share tap goes
 * through share_post::captureFor with one of the afterCaptured methods, which names the network to
 * post to.
 */
#include "game/collection/collection_index_layer.h"

#include "core/format.h"
#include "core/save_data.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "game/collection/ukon.h"
#include "game/share/share_post.h"
#include "game/ui/look.h"
#include "game/ukon/ukon_catalogue.h"
#include "texts/texts.h"

namespace {

constexpr float kShareButtonScale = 1.125f;

// One line of the statistics panel. The unit is a pointer to a member of Texts rather than a
// string, so its wording is looked up in texts() at the moment the label is written.
struct StatisticRow {
    const char* name;
    float y;
    std::string_view Texts::*unit;
};

// The position in this table ties a row to its number: update uses one index for the row, its
// value and its label. A row moved here must move in statisticValues too, and a new one also
// changes the size 6 of the value and label arrays.
constexpr std::array<StatisticRow, 6> kStatisticRows{{
    {"collGrossChinsukoScore", 475, &Texts::chinsukoUnit},
    {"collMaxPossessionChinsukoScore", 435, &Texts::chinsukoUnit},
    {"collTapChinsukoScore", 395, &Texts::chinsukoUnit},
    {"collTapSubmarineScore", 360, &Texts::timesUnit},
    {"collVisitUkonScore", 320, &Texts::timesUnit},
    {"collBreakChinsukoScore", 280, &Texts::chinsukoUnit},
}};

// The values of the rows above, read now.
std::array<double, 6> statisticValues() {
    // The explicit casts matter for integer records, because list initialisation rejects an
    // implicit integer to double conversion.
    return {save::read(save::grossChinsuko),
            save::read(save::maxPossessionChinsuko),
            save::read(save::tapChinsuko),
            static_cast<double>(save::read(save::tapSubmarine)),
            static_cast<double>(save::read(save::visitUkon)),
            save::read(save::breakChinsuko)};
}

std::shared_ptr<kiln::Label> whiteLabel(const std::string& text, float size, kiln::Vec2 position,
                                        const char* name) {
    auto label = kiln::Label::createWithTTF(text, font::kBold, size);
    label->setTextColor({255, 255, 255, 255});
    // The position is the middle of the right edge, so a longer number grows to the left and the
    // units stay lined up at one x.
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(position);
    label->setName(name);
    return label;
}

}  // namespace

std::shared_ptr<CollectionIndexLayer> CollectionIndexLayer::create() {
    return kiln::makeNode<CollectionIndexLayer>();
}

// Closed by the Collection button, which sounds.
CollectionIndexLayer::CollectionIndexLayer() {
    place = {zorder::kMenuScreen, kTag};
    policy.closeSound = sound::kMenuButton;
}

bool CollectionIndexLayer::init() {
    if (!Screen::init()) {
        return false;
    }
    // The records come first because sideSlide below walks entries; with an empty list it would
    // add an empty grid.
    for (int i = 0; i < kUkonKinds; ++i) {
        entries.push_back(Ukon::create(i));
    }

    auto background = kiln::Sprite::create("collection/collectionBackground.png");
    background->setAnchorPoint({0, 1});
    background->setPosition(0, 1278);
    addChild(background);
    auto heading = kiln::Sprite::create("collection/beatoffUkonLabel.png");
    heading->setAnchorPoint({0, 1});
    heading->setPosition(0, 1180);
    addChild(heading);
    beatOffLabel = whiteLabel("0" + std::string(texts().ukonUnit), 24, {700, 1145},
                              "collBeatOffUkonUpperScore");
    addChild(beatOffLabel);

    sideSlide(*this);
    buttonSpriteFacebook(*this);
    buttonSpriteTwitter(*this);
    buttonSpriteLine(*this);
    buildStatistics();
    scheduleUpdate();
    // Run once by hand so that the saved values show at once; until here the statistics labels are
    // empty and the beaten count is a fixed "0". It uses every label, so it has to stay after
    // buildStatistics.
    update(0);
    return true;
}

void CollectionIndexLayer::sideSlide(kiln::Node& parent) {
    // Removing the old layer first lets a repeated call replace the grid instead of stacking a
    // second one. Whatever the cells added to that layer, such as new marks, goes with it.
    parent.removeChildByName("slideLayer");
    auto grid = kiln::Layer::create();
    grid->setName("slideLayer");
    parent.addChild(grid, 2);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        // Three cells to a row, filled left to right and then downwards, as y grows upwards. Entry
        // 5 gives row 1 and column 2, so its top-left corner is at x = 110 + 340 = 450, y = 1100 -
        // 160 = 940.
        const int row = i / 3;
        const int column = i % 3;
        entries[i]->buttonSpriteCollectionUkon(110.0f + 170.0f * static_cast<float>(column),
                                               1100.0f - 160.0f * static_cast<float>(row), *grid);
    }
}

void CollectionIndexLayer::addShareButton(kiln::Node& parent, const char* picture, float x,
                                          const char* name, AfterCaptured then) {
    auto button = kiln::Button::create(picture);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(x, 570);
    button->setScale(kShareButtonScale);
    button->setTouchEnabled(true);
    button->setName(name);
    // A weak handle, because the button sits in the screen's own tree: a strong one in its
    // listener would form a cycle and keep the screen alive after it is closed.
    std::weak_ptr<CollectionIndexLayer> screen =
        std::static_pointer_cast<CollectionIndexLayer>(self());
    button->addClickEventListener(
        [screen, then](kiln::Node*) { share_post::captureFor(screen, then); });
    parent.addChild(button);
}

void CollectionIndexLayer::buttonSpriteFacebook(kiln::Node& parent) {
    addShareButton(parent, "collection/facebookButton.png", 220, "collectionFacebook",
                   &CollectionIndexLayer::afterCapturedFacebook);
}

void CollectionIndexLayer::buttonSpriteTwitter(kiln::Node& parent) {
    addShareButton(parent, "collection/twitterButton.png", 360, "collectionTwitter",
                   &CollectionIndexLayer::afterCapturedTwitter);
}

void CollectionIndexLayer::buttonSpriteLine(kiln::Node& parent) {
    addShareButton(parent, "collection/lineButton.png", 500, "collectionLine",
                   &CollectionIndexLayer::afterCapturedLine);
}

// The result is handed on as it came, a failed capture included, so share_post::afterCaptured
// handles both outcomes.
void CollectionIndexLayer::afterCapturedTwitter(bool captured, const std::string& path) {
    share_post::afterCaptured(SnsNetwork::Twitter, captured, path);
}

void CollectionIndexLayer::afterCapturedFacebook(bool captured, const std::string& path) {
    share_post::afterCaptured(SnsNetwork::Facebook, captured, path);
}

void CollectionIndexLayer::afterCapturedLine(bool captured, const std::string& path) {
    share_post::afterCaptured(SnsNetwork::Line, captured, path);
}

void CollectionIndexLayer::buildStatistics() {
    auto panel = kiln::Layer::create();
    auto background = kiln::Sprite::create("collection/gameInfomationBackground.png");
    background->setAnchorPoint({0.5f, 1});
    background->setPosition(360, 520);
    panel->addChild(background);
    for (std::size_t row = 0; row < kStatisticRows.size(); ++row) {
        statisticLabels[row] =
            whiteLabel("", 20, {666, kStatisticRows[row].y}, kStatisticRows[row].name);
        panel->addChild(statisticLabels[row]);
    }
    addChild(panel);
}

void CollectionIndexLayer::update(float) {
    beatOffLabel->setString(
        format::formatNumber(static_cast<double>(save::read(save::beatOffUkon))) +
        std::string(texts().ukonUnit));
    const std::array<double, 6> values = statisticValues();
    for (std::size_t row = 0; row < kStatisticRows.size(); ++row) {
        // The row's member pointer picks the unit out of texts(). The unit is a string_view, which
        // has to become a std::string before it can be appended with +.
        statisticLabels[row]->setString(format::formatNumber(values[row]) +
                                        std::string(texts().*kStatisticRows[row].unit));
    }
}

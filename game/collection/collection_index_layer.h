#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/screens/screen.h"

namespace kiln {
class Label;
}

class Ukon;

// The collection screen: the nine ukon kinds in a 3 x 3 grid (icons of the
// kinds beaten, placeholders for the others, new marks on those not yet
// looked at) and the player's statistics, refreshed every frame. One of the
// three menu screens.
class CollectionIndexLayer : public Screen {
public:
    static constexpr int kTag = 701;

    static std::shared_ptr<CollectionIndexLayer> create();
    CollectionIndexLayer();
    bool init() override;
    void update(float dt) override;

    // Replaces parent's child "slideLayer" by a fresh grid of the entries.
    void sideSlide(kiln::Node& parent);
    // Each captures the screen and then shares to its network.
    void buttonSpriteFacebook(kiln::Node& parent);
    void buttonSpriteTwitter(kiln::Node& parent);
    void buttonSpriteLine(kiln::Node& parent);
    void afterCapturedTwitter(bool captured, const std::string& path);
    void afterCapturedFacebook(bool captured, const std::string& path);
    void afterCapturedLine(bool captured, const std::string& path);

private:
    using AfterCaptured = void (CollectionIndexLayer::*)(bool, const std::string&);
    void addShareButton(kiln::Node& parent, const char* picture, float x, const char* name,
                        AfterCaptured then);
    void buildStatistics();

    std::vector<std::shared_ptr<Ukon>> entries;
    std::shared_ptr<kiln::Label> beatOffLabel;
    // In the order of the statistics rows.
    std::array<std::shared_ptr<kiln::Label>, 6> statisticLabels;
};

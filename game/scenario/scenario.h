#pragma once

#include <memory>

#include "game/screens/screen.h"

namespace kiln {
class Node;
}

// Picture pages over the main scene: the opening story (a tall picture to
// scroll through, shown once before the first play) or the help pages (four
// pictures, one tap each, last page first).
class Scenario : public Screen {
public:
    static constexpr int kOpeningScrollTag = 1000;
    static constexpr int kPageTagBase = 900000;
    static constexpr int kHelpPages = 4;

    // mode 0: the opening leads to the game; any other: to the ending.
    static std::shared_ptr<Scenario> createOpening(int mode);
    static std::shared_ptr<Scenario> createHelp();
    Scenario();
    bool init() override;

    void makeStoryScrollView(int mode);
    void startOpenning(kiln::Node* sender);
    void startTutorial();
    void goNextPage(kiln::Node* sender);
    void removeSelfLayer(kiln::Node* sender);
    void startEnding(kiln::Node* sender);

private:
    void addPage(int pageNo, int menuZOrder);
};

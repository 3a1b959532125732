#pragma once

#include <memory>

#include "game/screens/screen.h"

namespace kiln {
class ScrollView;
}

// The story so far: all 68 steps, four to a row, in a scrolling list. A step
// already read replays its talk or note without counting it again; the steps
// ahead show locked. The list shows the counter as it was when it opened.
class StoryHistory : public Screen {
public:
    static constexpr int kColumns = 4;

    static std::shared_ptr<StoryHistory> create();
    StoryHistory();
    bool init() override;

    void SoundEffect();

    kiln::ScrollView* getScrollView() const { return scrollView.get(); }
    // The centre of step k's cell (from 1), in the list.
    static kiln::Vec2 cellCentre(int k);

private:
    void addCell(int k, bool open);

    std::shared_ptr<kiln::ScrollView> scrollView;
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/screens/screen.h"

namespace kiln {
class Label;
class LayerColor;
class Sprite;
}  // namespace kiln

// A diary note of the story: pages side by side, turned by a swipe or a tap.
// Reading past the last page counts the note in the story, unless it is a
// replay from the history. A note has no close: it is read to its end.
class StoryNote : public Screen {
public:
    // A touch that moves at most this far either way is a tap.
    static constexpr float kTapSlop = 20;

    static std::shared_ptr<StoryNote> create(int noteNo, bool historyKind);
    StoryNote();
    using Screen::init;
    bool init(int noteNo, bool historyKind);

    void SoundEffect();

    int getLine_count() const { return line_count; }
    int getPage() const { return page; }
    int getPage_count() const { return page_count; }
    bool getHistory_kind() const { return history_kind; }
    bool getEnd_flag() const { return end_flag; }
    kiln::Sprite* getNoteScreen() const { return noteScreen.get(); }
    const std::vector<std::shared_ptr<kiln::Label>>& getDate_label() const { return date_label; }
    const std::vector<std::shared_ptr<kiln::Sprite>>& getPages() const { return pages; }

private:
    void buildPages(const std::vector<std::vector<std::string>>& body);
    void onTouchEnded(float endedX);
    // swiped: by a swipe to the left rather than a tap.
    void turnForward(bool swiped);
    void finish(bool swiped);
    void closeBroken();

    std::shared_ptr<kiln::LayerColor> background;
    std::shared_ptr<kiln::Sprite> noteScreen;
    std::vector<std::shared_ptr<kiln::Sprite>> pages;
    std::vector<std::shared_ptr<kiln::Label>> date_label;
    std::string date;
    int line_count = 0;
    int page = 0;
    int page_count = 0;
    bool history_kind = false;
    bool end_flag = false;
    float touchBeganX = 0;
};

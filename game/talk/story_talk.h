#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event/event_dispatcher.h"
#include "game/screens/screen.h"

namespace kiln {
class Button;
class LayerColor;
class NineSliceSprite;
class ScrollView;
class Sprite;
}  // namespace kiln

// One talk of the story: the speaker's portrait over a log of speech bubbles,
// one page a tap. The first page shows at once; reading to "<END>" counts the
// talk in the story, unless it is a replay from the history.
class StoryTalk : public Screen {
public:
    static constexpr int kArrowTag = 10;
    static constexpr int kBubbleActionTag = 1;
    static constexpr int kEndingPictureTag = 999;
    // A touch that moves this far (or more) scrolls the log instead of turning the page.
    static constexpr float kTapSlop = 20;

    static std::shared_ptr<StoryTalk> create(int talkNo, bool historyKind);
    StoryTalk();
    ~StoryTalk() override;
    using Screen::init;
    bool init(int talkNo, bool historyKind);
    void cleanup() override;
    void back() override;

    // One page on: a tap on the panel, the arrow, or an ending picture closed.
    void TextCreate();
    void SoundEffect();
    std::string GetCharaNo(const std::string& line) const;
    void replaceCharacterImage(kiln::Sprite& portrait, const std::string& path);
    void CharacterImageDisabled(kiln::Sprite& portrait);
    void EdImageDisp(const std::string& path);

    kiln::Sprite* getCharacter() const { return character.get(); }
    kiln::NineSliceSprite* getTalkMessage() const { return talkMessage.get(); }
    kiln::NineSliceSprite* getTalkMessage2() const { return talkMessage2.get(); }
    kiln::Sprite* getWordbg() const { return wordbg.get(); }
    kiln::Sprite* getClosebutton() const { return closebutton.get(); }
    kiln::ScrollView* getScrollView() const { return scrollView.get(); }
    int getLinenumber() const { return linenumber; }
    int getTextCount() const { return textCount; }
    int getInnerHeight() const { return innerHeight; }
    const std::vector<std::string>& getLines() const { return lines; }
    bool getHistory_kind() const { return history_kind; }
    bool getEnd_flag() const { return end_flag; }
    bool isTapListening() const { return tapListener != 0; }

private:
    void buildScreen();
    void layOutFirstPage();
    void addArrow(kiln::NineSliceSprite& bubble);
    void startBubble(const std::string& bubbleLine);
    void finishPage();
    void endTalk();
    // Counts the talk in the story, once: the counter, then the tutorial's or
    // the ending's event, then the overlay ad.
    void countTalk();
    // The close mark and the back key: the overlay ad, then the close.
    void closeEarly();
    void closeBroken();
    void listenToTaps();
    void stopListeningToTaps();
    void onTapEnded(const kiln::Touch& touch);
    void onArrow();

    std::shared_ptr<kiln::Sprite> character;
    std::shared_ptr<kiln::NineSliceSprite> talkMessage;
    std::shared_ptr<kiln::NineSliceSprite> talkMessage2;
    std::shared_ptr<kiln::Sprite> wordbg;
    std::shared_ptr<kiln::Sprite> closebutton;
    std::shared_ptr<kiln::ScrollView> scrollView;
    std::shared_ptr<kiln::LayerColor> scrollContent;
    std::vector<std::shared_ptr<kiln::NineSliceSprite>> bubbleList;
    std::vector<std::string> lines;
    std::string file;
    int linenumber = 0;
    int textCount = 0;
    int i = 0;
    int innerHeight = 630;
    int talkNo = 0;
    bool history_kind = false;
    bool end_flag = false;
    bool completed = false;
    bool tutorial = false;
    kiln::Vec2 touchBeganPosition;
    kiln::ListenerId tapListener = 0;
};

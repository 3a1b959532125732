#pragma once

#include <functional>
#include <memory>

namespace kiln {
class Button;
class Label;
class Node;
class ProgressTimer;
class ScrollView;
class Sprite;
}  // namespace kiln

// What the main scene shows over and along the stage: the stock and the rate
// at the top, the bottom menu and its marks, the settings and camera buttons,
// the story and talk icons, and the progress bar on the stage. It shows the
// figures it is given and keeps none of its own.
class Hud {
public:
    static constexpr int kTag = 1001;
    static constexpr int kProgressTimerTag = 29000;
    static constexpr int kProgressMarkerTag = 39512;
    static constexpr int kUkonMarkTag = 10002;
    static constexpr int kItemMarkTag = 10003;
    static constexpr int kCollectionMarkTag = 10004;

    // What the buttons and icons do.
    struct Actions {
        std::function<void()> settings, camera, storyIcon, talkIcon;
        std::function<void()> home, shop, collection, story;
    };

    // The top and bottom bars, the buttons and the icons, over scene.
    void build(kiln::Node& scene, float width, const Actions& actions);
    // The progress bar and its marker, on stage.
    void addProgressBar(kiln::ScrollView& stage);

    void showFigures(double stock, double rate);
    // The bar filled to percent, the marker at its head.
    void setProgress(double percent);
    void setProgress(double percent, float markerX);

    // Whether the camera button and the bottom menu take taps; a dead camera
    // button also drops its action until it is live again.
    void setCameraLive(bool live);
    void setBottomMenuLive(bool live);

    void toggleUkonMark();
    void setItemMark(bool shown);
    void setCollectionMark(bool shown);

    // Which story icon shows; the new mark follows with refreshNewMark.
    void offerStory(bool talk, bool note);
    void hideTalkIcon();
    void hideNoteIcon();
    void refreshNewMark();

    kiln::Node& bottom() const { return *bottomHud; }
    kiln::Node* storyIcon() const { return noteIcon.get(); }
    kiln::Node* talkIcon() const { return talk.get(); }
    kiln::Node* newMark() const { return newIcon.get(); }
    void setStoryIcon(std::shared_ptr<kiln::Node> node) { noteIcon = std::move(node); }
    void setTalkIcon(std::shared_ptr<kiln::Node> node) { talk = std::move(node); }
    void setNewMark(std::shared_ptr<kiln::Node> node) { newIcon = std::move(node); }

private:
    void buildBars(float width, const Actions& actions);

    std::shared_ptr<kiln::Node> topHud;
    std::shared_ptr<kiln::Node> bottomHud;
    std::shared_ptr<kiln::Button> cameraButton;
    std::function<void()> cameraAction;
    std::shared_ptr<kiln::Label> stockLabel;
    std::shared_ptr<kiln::Label> rateLabel;
    std::shared_ptr<kiln::ProgressTimer> progressTimer;
    std::shared_ptr<kiln::Sprite> progressMarker;
    std::shared_ptr<kiln::Node> noteIcon;
    std::shared_ptr<kiln::Node> talk;
    std::shared_ptr<kiln::Node> newIcon;
};

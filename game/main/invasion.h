#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kiln {
class ScrollView;
}

class UkonRecord;

// Ukon invasions: while armed, the wait runs up to the next invasion; an ukon
// then arrives at the head of the production line, blinks, asks production to
// destroy its share of the stock every few seconds and leaves when its time
// is up, unless a tap fires the beam that repels it into the collection.
class Invasion {
public:
    static constexpr int kUkonTag = 937481;
    static constexpr int kUkonBlinkTag = 937482;
    static constexpr float kCountDownSeconds = 5.0f;
    static constexpr float kStaySeconds = 45.0f;
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr float kFirstIntervalSeconds = 45.0f;
    // Stored shells ran short while away: the next invasion comes this much sooner.
    static constexpr float kOfflineAdvanceSeconds = 28.0f;
    // Invasions need more than this in stock, and damage never takes it below.
    static constexpr double kStockFloor = 10;

    // What the first play changes.
    struct Style {
        float damageLabelY = 2665;
        // Invasions come on their timer and leave when their time is up.
        bool timed = true;
    };
    // What the scene does for it.
    struct Hooks {
        std::function<void()> toggleMark;  // an ukon came or left
        std::function<void()> fireBeam;    // the ukon was tapped
    };

    Invasion();
    explicit Invasion(const Style& invasionStyle);

    void setStage(std::shared_ptr<kiln::ScrollView> scrollView) { stage = std::move(scrollView); }
    void setHooks(Hooks sceneHooks) { hooks = std::move(sceneHooks); }

    // A frame of dt seconds; while a story is open the wait starts over
    // instead of bringing an ukon.
    void frame(float dt, bool storyOpen);
    // An ukon comes now.
    void start();
    // The offline event: the wait is that much shorter. An invasion under
    // way keeps its course.
    void advance() { waitTimer += kOfflineAdvanceSeconds; }
    // The beam has done its work: the ukon is gone and its kind is in the
    // collection. True when that made the collection's first new kind.
    bool repel();

    // Waiting for the next ukon, none on the line and no beam playing.
    bool isArmed() const { return armed; }
    // From the ukon's arrival until it leaves or the beam ends.
    bool isBattle() const { return battle; }

private:
    void addUkonSprite(const std::string& picture, float x, int tag, const std::string& name);
    void blink();
    void countDown();
    void end();

    Style style;
    Hooks hooks;
    std::shared_ptr<kiln::ScrollView> stage;
    std::shared_ptr<UkonRecord> ukon;
    // Waiting while armed, then invading until the ukon leaves or the beam it
    // was tapped for completes.
    bool armed = true;
    bool invading = false;
    bool battle = false;
    bool tapArmed = false;
    float waitTimer = 0;
    float interval = kFirstIntervalSeconds;
    float countDownTimer = 0;
    float timeUpTimer = 0;
    float blinkTimer = 0;
};

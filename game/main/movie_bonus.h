#pragma once

#include <functional>
#include <memory>

namespace kiln {
class Node;
class ScrollView;
}  // namespace kiln

class Production;

// The rewarded-movie bonus: now and then an icon floats along the production
// line; a player who watches a movie to its reward gets two minutes of
// production at once. While a movie is asked for, the scene pauses.
class MovieBonus {
public:
    static constexpr char kIconName[] = "AdMovieIcon";
    static constexpr float kRepeatSeconds = 300;
    static constexpr double kBonusSeconds = 120;

    // The scene the dialogs open over, the stage the icon crosses, and how
    // the scene pauses while a movie plays.
    void attach(kiln::Node& scene, std::shared_ptr<kiln::ScrollView> stage,
                std::function<void(bool)> pause);
    // The first icon comes 30 to 180 seconds in.
    void start();
    void frame(float dt);

    void showIcon();
    void hideIcon();
    void askToPlay();
    // The movie reached its reward: production grants the bonus.
    void grant(const Production& production);
    void onRewarded() { rewarded = asked; }
    // A movie closed before its reward grants nothing, and must not leave the
    // production and the invasions paused.
    void onClosed();

    bool isAsked() const { return asked; }
    float iconDelay() const { return delay; }

private:
    kiln::Node* scene = nullptr;  // the scene that holds this part
    std::shared_ptr<kiln::ScrollView> stage;
    std::function<void(bool)> pause;
    float timer = 0;
    float delay = 0;
    // A movie was asked for and its grant has not come; whether it rewarded.
    bool asked = false;
    bool rewarded = false;
};

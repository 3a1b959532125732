#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/event/key.h"
#include "engine/event/touch.h"

namespace kiln {

class Node;
class Renderer;
class Scene;

// Runs the scenes and the frame. A frame: pending input (touches, wheel,
// keys), the scheduler, the actions, a pending scene change; drawing is the
// backend's, through render().
class Director {
public:
    static constexpr Size kDesignSize{720, 1280};
    static constexpr float kFrameInterval = 1.0f / 60.0f;

    Director();
    ~Director();

    void runWithScene(std::shared_ptr<Scene> scene);
    void replaceScene(std::shared_ptr<Scene> scene);
    // Fades to the colour and back over the given seconds; the swap happens half-way.
    void replaceScene(std::shared_ptr<Scene> scene, float fadeSeconds,
                      Color3B color = Color3B::black());
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const;

    // The design space is shown whole (show-all), so it is all visible.
    Size getVisibleSize() const { return kDesignSize; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return kDesignSize; }

    // Drawn over every scene; the host draws its ads and dialogs here.
    Node& getOverlay() const { return *overlay_; }

    // Stops and restarts the frame loop (the app in the background).
    void stopAnimation() { paused_ = true; }
    void startAnimation() { paused_ = false; }
    bool isAnimationPaused() const { return paused_; }

    void queueTouch(TouchPhase phase, Vec2 designLocation);
    // Notches positive away from the user, as SDL gives them. A wheel turned
    // while a touch is down, or during a fade, is dropped: it never moves
    // what a finger holds.
    void queueWheel(Vec2 designLocation, float notches);
    void queueKey(Key key);
    // One frame of dt seconds. Does nothing while the loop is stopped.
    void step(float dt);
    uint64_t getTotalFrames() const { return frames_; }
    float getDeltaTime() const { return lastDt_; }

    // What a picture of the frame holds: the game's own (the running scene
    // and the fade), or the whole view with the overlay the host draws on.
    enum class View { Game, Window };
    // Draws the running scene, then the fade, then (for the whole view) the overlay.
    void render(Renderer& renderer, View view = View::Window);

    // A capture of the next finished frame saved as PNG; the callback gets
    // success and the full path. The backend serves the requests.
    using CaptureCallback = std::function<void(bool, const std::string&)>;
    void requestCapture(const std::string& path, CaptureCallback callback, View view = View::Game);
    struct CaptureRequest {
        std::string path;
        CaptureCallback callback;
        View view = View::Game;
    };
    std::vector<CaptureRequest> takeCaptureRequests();
    bool hasCaptureRequests() const { return !captures_.empty(); }

    // The roots that touches search, back to front.
    std::vector<Node*> touchRoots() const;

private:
    // One queue keeps touches, wheel turns and keys in the order they came.
    struct PendingInput {
        enum class Kind { Touch, Wheel, Key };
        Kind kind = Kind::Touch;
        TouchPhase phase = TouchPhase::Began;
        Vec2 location;
        float notches = 0;
        Key key = Key::Back;
    };
    struct Fade {
        std::shared_ptr<Scene> next;
        float duration = 0;
        float elapsed = 0;
        bool swapped = false;
        Color3B color;
    };
    void dispatchInput();
    void dispatchTouch(const PendingInput& input);
    void swapTo(std::shared_ptr<Scene> scene);
    void advanceFade(float dt);

    std::shared_ptr<Scene> running_;
    std::shared_ptr<Scene> nextScene_;
    std::unique_ptr<Fade> fade_;
    std::shared_ptr<Node> overlay_;
    std::vector<PendingInput> input_;
    Touch touch_;
    bool touchDown_ = false;
    bool paused_ = false;
    uint64_t frames_ = 0;
    float lastDt_ = 0;
    std::vector<CaptureRequest> captures_;
};

}  // namespace kiln

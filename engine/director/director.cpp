/*
 * Runs one scene at a time and turns queued input, time steps and scene requests into frames.
 * Input waits in a queue until step, which delivers it first, then updates the scheduler and the
 * actions, and only then changes scenes. A change asked for by a handler is therefore held in
 * nextScene_ or fade_ until the frame's updates are over. Each swap goes through swapTo, and the
 * overlay stays on stage across them.
 */
#include "engine/director/director.h"

#include <algorithm>

#include "engine/action/action_manager.h"
#include "engine/engine.h"
#include "engine/event/event_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace kiln {

// The overlay has no parent to bring it on stage, so it is entered by hand here and left by hand
// in the destructor.
Director::Director() : overlay_(Node::create()) {
    overlay_->setContentSize(kDesignSize);
    overlay_->onEnter();
}

Director::~Director() {
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    overlay_->onExit();
    overlay_->cleanup();
}

// The first scene enters at once, before any step. With a scene already running, the new one waits
// for the end of a step like any replacement.
void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    swapTo(std::move(scene));
}

// The last request wins: this drops a fade under way, and a second call before the step's end
// overwrites the first.
void Director::replaceScene(std::shared_ptr<Scene> scene) {
    fade_.reset();
    nextScene_ = std::move(scene);
}

void Director::replaceScene(std::shared_ptr<Scene> scene, float fadeSeconds, Color3B color) {
    // Sending zero and negative times to the plain replacement also keeps render from dividing by
    // a zero half-duration.
    if (fadeSeconds <= 0) {
        replaceScene(std::move(scene));
        return;
    }
    nextScene_.reset();
    fade_ = std::make_unique<Fade>();
    fade_->next = std::move(scene);
    fade_->duration = fadeSeconds;
    fade_->color = color;
}

bool Director::isInTransition() const {
    return fade_ != nullptr;
}

void Director::swapTo(std::shared_ptr<Scene> scene) {
    // The old scene is kept alive until it has left and cleaned up.
    std::shared_ptr<Scene> old = std::move(running_);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    // running_ is set before onEnter, so the entering scene already finds itself as the running
    // one.
    running_ = std::move(scene);
    if (running_) {
        running_->onEnter();
    }
}

void Director::queueTouch(TouchPhase phase, Vec2 designLocation) {
    PendingInput input;
    input.phase = phase;
    input.location = designLocation;
    input_.push_back(input);
}

void Director::queueWheel(Vec2 designLocation, float notches) {
    PendingInput input;
    input.kind = PendingInput::Kind::Wheel;
    input.location = designLocation;
    input.notches = notches;
    input_.push_back(input);
}

void Director::queueKey(Key key) {
    PendingInput input;
    input.kind = PendingInput::Kind::Key;
    input.key = key;
    input_.push_back(input);
}

std::vector<Node*> Director::touchRoots() const {
    std::vector<Node*> roots;
    if (running_) {
        roots.push_back(running_.get());
    }
    roots.push_back(overlay_.get());
    return roots;
}

void Director::dispatchInput() {
    // The queue is taken out before the loop, so input queued by a handler waits for the next
    // step.
    auto pending = std::move(input_);
    input_.clear();
    EventDispatcher& events = Engine::get().events();
    for (const PendingInput& input : pending) {
        switch (input.kind) {
            case PendingInput::Kind::Touch:
                dispatchTouch(input);
                break;
            case PendingInput::Kind::Wheel:
                // touchDown_ follows the queue as it is worked through: of Began, Wheel, Ended,
                // Wheel, only the second wheel turn can get through.
                if (!touchDown_ && !fade_ && input.notches != 0) {
                    events.dispatchWheel(input.location, input.notches, touchRoots());
                }
                break;
            case PendingInput::Kind::Key:
                if (!fade_) {
                    events.dispatchKey(input.key, touchRoots());
                }
                break;
        }
    }
}

void Director::dispatchTouch(const PendingInput& t) {
    if (t.phase == TouchPhase::Began) {
        if (touchDown_) {
            return;  // one finger at a time
        }
        touchDown_ = true;
        touch_.startLocation = t.location;
        touch_.previousLocation = t.location;
    } else if (!touchDown_) {
        return;
    } else {
        // A touch that began at x 10 and moves to 14, then 20, reports previous 10 and then 14.
        touch_.previousLocation = touch_.location;
    }
    touch_.location = t.location;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) {
        touchDown_ = false;
    }
    // No touches reach the scenes while they fade into each other.
    if (fade_ && t.phase == TouchPhase::Began) {
        // With the flag cleared, the rest of this touch is dropped above, even if the fade ends
        // before the finger lifts. A touch begun before the fade still gets its moves and its end.
        touchDown_ = false;
        return;
    }
    Engine::get().events().dispatchTouch(t.phase, touch_, touchRoots());
}

void Director::advanceFade(float dt) {
    if (!fade_) {
        return;
    }
    fade_->elapsed += dt;
    if (!fade_->swapped && fade_->elapsed >= fade_->duration / 2) {
        fade_->swapped = true;
        swapTo(fade_->next);
        fade_->next.reset();
    }
    if (fade_->elapsed >= fade_->duration) {
        fade_.reset();
    }
}

void Director::step(float dt) {
    if (paused_) {
        return;
    }
    lastDt_ = dt;
    ++frames_;
    Engine& engine = Engine::get();
    dispatchInput();
    engine.scheduler().update(dt);
    engine.actions().update(dt);
    if (nextScene_) {
        swapTo(std::move(nextScene_));
        nextScene_.reset();
    }
    advanceFade(dt);
}

void Director::render(Renderer& renderer, View view) {
    if (running_) {
        running_->visit(renderer, Affine::identity(), 255);
    }
    if (fade_) {
        float half = fade_->duration / 2;
        // The cover rises to full at half-time and falls again. For a fade of 1 second, both 0.25
        // and 0.75 elapsed give t = 0.5 and an alpha of 127.
        float t = fade_->elapsed < half ? fade_->elapsed / half
                                        : (fade_->duration - fade_->elapsed) / half;
        auto alpha = static_cast<uint8_t>(std::clamp(t, 0.0f, 1.0f) * 255);
        renderer.drawSolid({0, 0, kDesignSize.width, kDesignSize.height}, Affine::identity(),
                           {fade_->color.r, fade_->color.g, fade_->color.b, alpha});
    }
    if (view == View::Window) {
        overlay_->visit(renderer, Affine::identity(), 255);
    }
}

void Director::requestCapture(const std::string& path, CaptureCallback callback, View view) {
    captures_.push_back({path, std::move(callback), view});
}

std::vector<Director::CaptureRequest> Director::takeCaptureRequests() {
    auto requests = std::move(captures_);
    captures_.clear();
    return requests;
}

}  // namespace kiln

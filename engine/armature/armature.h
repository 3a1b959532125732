#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/armature/armature_data.h"
#include "engine/scene/node.h"

namespace kiln {

// A keyframed animation of bones, each a node that may carry a sprite, read
// from the JSON format of FORMAT.md. Bones hang under the armature's origin.
//
// A file that cannot be read or parsed, or that has no armature of the name,
// gives an empty armature (one line on stderr) whose every movement completes
// on the next frame, so nothing waits on an animation that cannot play.
class Armature : public Node {
public:
    enum class MovementEventType { Start, Complete, LoopComplete };
    using MovementCallback = std::function<void(Armature* armature, MovementEventType type,
                                                const std::string& movement)>;

    static std::shared_ptr<Armature> create(const std::string& file, const std::string& name);
    static std::shared_ptr<Armature> create(ArmatureData data);

    using Node::init;
    bool init(const std::string& file, const std::string& name);
    bool init(ArmatureData data);

    // Events are reported from the frame update, never from inside play, so a
    // callback may remove the armature.
    void setMovementEventCallback(MovementCallback callback) { callback_ = std::move(callback); }
    // Starts the movement from its first frame. An unknown movement logs one
    // line and completes on the next frame.
    void play(const std::string& movement);
    bool isPlaying() const { return playing_; }

    Node* getBone(const std::string& name) const;

    void onEnter() override;
    void update(float dt) override;

private:
    void buildBones();
    void pose(float time);
    void report(MovementEventType type);

    ArmatureData data_;
    bool loaded_ = false;                       // the file had this armature
    std::vector<std::shared_ptr<Node>> bones_;  // in the order of data_.bones
    const MovementData* movement_ = nullptr;
    std::string movementId_;
    float elapsed_ = 0;
    bool playing_ = false;
    bool started_ = false;
    MovementCallback callback_;
};

}  // namespace kiln

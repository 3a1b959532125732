/*
 * Builds a tree of nodes from armature data and moves it along a keyframed movement. A successful
 * init fills data_ and calls buildBones, which makes one node per bone; play then picks a
 * movement, and update advances the clock, poses the bones and reports events. data_.bones and
 * bones_ run in parallel, so an index into one fits the other. movement_ points into data_, so
 * data_ must not change while a movement is set.
 */
#include "engine/armature/armature.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/scene/sprite.h"

namespace kiln {

std::shared_ptr<Armature> Armature::create(const std::string& file, const std::string& name) {
    return makeNode<Armature>(file, name);
}

std::shared_ptr<Armature> Armature::create(ArmatureData data) {
    return makeNode<Armature>(std::move(data));
}

bool Armature::init(const std::string& file, const std::string& name) {
    data_.name = name;
    setCascadeOpacityEnabled(true);
    // The file layer already said why a file cannot be read.
    std::optional<std::string> text = Engine::get().files().getStringFromFile(file);
    if (!text) {
        return true;
    }
    std::string error;
    std::optional<ArmatureFile> parsed = parseArmatureFile(*text, error);
    if (!parsed) {
        logLine("cannot read the animation " + file + ": " + error);
        return true;
    }
    const ArmatureData* armature = parsed->findArmature(name);
    if (!armature) {
        logLine("the animation " + file + " has no armature \"" + name + "\"");
        return true;
    }
    data_ = *armature;
    loaded_ = true;
    buildBones();
    return true;
}

bool Armature::init(ArmatureData data) {
    data_ = std::move(data);
    loaded_ = true;
    setCascadeOpacityEnabled(true);
    buildBones();
    return true;
}

void Armature::buildBones() {
    for (const BoneData& bone : data_.bones) {
        auto node = Node::create();
        node->setName(bone.name);
        node->setCascadeOpacityEnabled(true);
        if (!bone.sprite.empty()) {
            auto sprite = Sprite::create(bone.sprite);
            sprite->setAnchorPoint(bone.anchor);
            node->addChild(sprite);
        }
        // getBone finds just the nodes built so far, so a parent has to stand before its children
        // in data_.bones. parseArmatureFile enforces that order; data handed straight to create
        // must already keep it.
        Node* parent = bone.parent.empty() ? static_cast<Node*>(this) : getBone(bone.parent);
        parent->addChild(node, bone.z);
        bones_.push_back(std::move(node));
    }
    pose(0);
}

Node* Armature::getBone(const std::string& name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (data_.bones[i].name == name) {
            return bones_[i].get();
        }
    }
    return nullptr;
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::play(const std::string& movement) {
    movementId_ = movement;
    movement_ = data_.findMovement(movement);
    // When loading failed, the reason was logged then, so play adds no second line.
    if (!movement_ && loaded_) {
        logLine("the armature \"" + data_.name + "\" has no movement \"" + movement + "\"");
    }
    elapsed_ = 0;
    playing_ = true;
    started_ = false;
    // Shows the first frame at once instead of leaving the previous pose up until the next update.
    pose(0);
}

void Armature::update(float dt) {
    if (!playing_) {
        return;
    }
    // A callback may take the armature out of the scene.
    auto keepAlive = self();
    if (!started_) {
        started_ = true;
        report(MovementEventType::Start);
        if (!playing_) {
            return;
        }
    }
    if (!movement_) {
        // Cleared before the report, so that a callback which calls play again is not undone
        // afterwards.
        playing_ = false;
        report(MovementEventType::Complete);
        return;
    }
    elapsed_ += dt;
    if (elapsed_ < movement_->duration) {
        pose(elapsed_);
        return;
    }
    if (movement_->loop) {
        // Carries the overshoot into the next round: with a duration of 2, an elapsed 4.5 becomes
        // 0.5. However many rounds one frame spans, LoopComplete is reported once.
        elapsed_ = std::fmod(elapsed_, movement_->duration);
        pose(elapsed_);
        report(MovementEventType::LoopComplete);
        return;
    }
    elapsed_ = movement_->duration;
    pose(elapsed_);
    playing_ = false;
    report(MovementEventType::Complete);
}

// Writes every property of every bone on each call. One without keys returns to its rest value, so
// nothing lingers from an earlier movement, and changes made to these properties from outside are
// overwritten.
void Armature::pose(float time) {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& bone = data_.bones[i];
        const BoneTrack* track = nullptr;
        if (movement_) {
            auto it = movement_->tracks.find(bone.name);
            track = it == movement_->tracks.end() ? nullptr : &it->second;
        }
        auto value = [&](BoneProperty property) {
            auto p = static_cast<std::size_t>(property);
            return track ? sampleTrack((*track)[p], time, bone.rest[p]) : bone.rest[p];
        };
        Node& node = *bones_[i];
        node.setPosition(value(BoneProperty::X), value(BoneProperty::Y));
        node.setScale(value(BoneProperty::ScaleX), value(BoneProperty::ScaleY));
        node.setRotation(value(BoneProperty::Rotation));
        // Keys may hold values outside 0 to 255, so the value is clamped before it is narrowed:
        // 300 gives 255 and 127.5 rounds to 128.
        float opacity = std::clamp(value(BoneProperty::Opacity), 0.0f, 255.0f);
        node.setOpacity(static_cast<uint8_t>(std::lround(opacity)));
    }
}

void Armature::report(MovementEventType type) {
    if (callback_) {
        callback_(this, type, movementId_);
    }
}

}  // namespace kiln

#pragma once

#include <memory>
#include <string>

#include "engine/scene/node.h"

namespace kiln {

class Texture;

// A picture cut in nine by its centre rectangle: corners keep their size,
// edges stretch along one axis and the centre along both, to fill the
// content size.
class NineSliceSprite : public Node {
public:
    // frame: the part of the picture used (texture points, origin top left);
    // centre: the stretchable rectangle inside the frame, relative to it.
    static std::shared_ptr<NineSliceSprite> create(const std::string& file, const Rect& frame,
                                                   const Rect& centre);
    static std::shared_ptr<NineSliceSprite> create(const std::string& file);

    bool init(const std::string& file, const Rect& frame, const Rect& centre);
    bool init(const std::string& file);

    void setCentre(const Rect& centre) { centre_ = centre; }
    const Rect& getCentre() const { return centre_; }
    const Rect& getFrame() const { return frame_; }
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity) override;

private:
    // Kept out of reach: this node is made only with what it shows.
    using Node::init;
    std::shared_ptr<Texture> texture_;
    Rect frame_;
    Rect centre_;
};

}  // namespace kiln

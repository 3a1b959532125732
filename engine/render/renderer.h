#pragma once

#include <cstdint>

#include "engine/base/geometry.h"

namespace kiln {

class Texture;

// A vertex in design space with its colour (premultiplied by nothing) and
// texture coordinates in 0..1.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 uv;
};

// What nodes draw into. Backends batch consecutive triangles of one texture.
class Renderer {
public:
    virtual ~Renderer() = default;
    // texture may be null for a solid colour.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;
    // Clip rectangles in design space; nested clips intersect.
    virtual void pushClip(const Rect& designRect) = 0;
    virtual void popClip() = 0;

    // A textured quad: corners of the source rectangle (in texture points,
    // origin top-left of the picture) mapped through the transform onto the
    // destination rectangle in node space.
    void drawQuad(const Texture* texture, const Rect& source, const Rect& destination,
                  const Affine& transform, Color4B color, bool flipX = false);
    void drawSolid(const Rect& destination, const Affine& transform, Color4B color);
};

}  // namespace kiln

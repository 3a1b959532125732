#pragma once

#include <SDL.h>

#include <vector>

namespace kiln {

// SDL's software renderer fills triangles with integer arithmetic that
// overflows on large ones (texels far out of place, or a read past the
// texture). This cuts a triangle down to the clip rectangle, then into pieces
// no larger than it fills right, and appends them; colours and texture
// coordinates are interpolated. Appends nothing when none of it is inside.
void appendSoftwareTriangles(const SDL_Vertex (&triangle)[3], const SDL_FRect& clip,
                             std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

}  // namespace kiln

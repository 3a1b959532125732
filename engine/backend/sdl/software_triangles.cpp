/*
 * Clips a triangle to a rectangle and splits what is left into small triangles for drawing. The
 * triangle becomes a polygon that is cut against the four sides in turn, fanned back into
 * triangles, and each of those is halved recursively until it is small enough. Results are added
 * to the caller's vertex and index lists, which may already hold earlier triangles.
 */
#include "engine/backend/sdl/software_triangles.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

using Polygon = std::vector<SDL_Vertex>;

// Pieces this size and smaller fill right.
constexpr float kLargestSide = 128;

// The subtraction is done in int, so b may be below a: mix(200, 100, 0.25) gives 175. With t in
// [0, 1] the result stays between a and b and fits a Uint8.
Uint8 mix(Uint8 a, Uint8 b, float t) {
    return static_cast<Uint8>(std::lround(a + (b - a) * t));
}

SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    return {{a.position.x + (b.position.x - a.position.x) * t,
             a.position.y + (b.position.y - a.position.y) * t},
            {mix(a.color.r, b.color.r, t), mix(a.color.g, b.color.g, t),
             mix(a.color.b, b.color.b, t), mix(a.color.a, b.color.a, t)},
            {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
             a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// Keeps the part of the polygon where inside(vertex) >= 0; inside is linear.
template <typename Distance>
Polygon cut(const Polygon& polygon, Distance inside) {
    Polygon kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const SDL_Vertex& a = polygon[i];
        // The modulo joins the last vertex to the first, closing the outline. An empty polygon
        // never enters the loop, so it never divides by zero.
        const SDL_Vertex& b = polygon[(i + 1) % polygon.size()];
        const float da = inside(a);
        const float db = inside(b);
        if (da >= 0) {
            kept.push_back(a);
        }
        if ((da >= 0) != (db >= 0)) {
            // The signs differ here, so da - db cannot be zero. With da = 3 and db = -1, t is
            // 0.75: the crossing lies three quarters of the way from a to b.
            kept.push_back(between(a, b, da / (da - db)));
        }
    }
    return kept;
}

// Measures the bounding box, not the edges, so a diagonal edge may be longer than the result.
float largestSide(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const float w = std::max({a.position.x, b.position.x, c.position.x}) -
                    std::min({a.position.x, b.position.x, c.position.x});
    const float h = std::max({a.position.y, b.position.y, c.position.y}) -
                    std::min({a.position.y, b.position.y, c.position.y});
    return std::max(w, h);
}

// Halves the longest edge until the pieces are small enough.
void appendPieces(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                  std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    // The corners must not be elements of vertices: the recursion below reads them again after an
    // insert that may have reallocated it. Each piece gets three vertices of its own, numbered
    // from the current end of the list.
    if (largestSide(a, b, c) <= kLargestSide) {
        const auto first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices.insert(indices.end(), {first, first + 1, first + 2});
        return;
    }
    auto length = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        return std::hypot(q.position.x - p.position.x, q.position.y - p.position.y);
    };
    const float ab = length(a, b);
    const float bc = length(b, c);
    const float ca = length(c, a);
    // Splitting the longest edge keeps pieces from turning into slivers, and m takes the place of
    // one corner so the winding is kept. A right triangle with legs of 200 is split across its
    // hypotenuse, then each half across a leg, giving four pieces of 100 by 100.
    if (ab >= bc && ab >= ca) {
        const SDL_Vertex m = between(a, b, 0.5f);
        appendPieces(a, m, c, vertices, indices);
        appendPieces(m, b, c, vertices, indices);
    } else if (bc >= ca) {
        const SDL_Vertex m = between(b, c, 0.5f);
        appendPieces(a, b, m, vertices, indices);
        appendPieces(a, m, c, vertices, indices);
    } else {
        const SDL_Vertex m = between(c, a, 0.5f);
        appendPieces(a, b, m, vertices, indices);
        appendPieces(m, b, c, vertices, indices);
    }
}

}  // namespace

void appendSoftwareTriangles(const SDL_Vertex (&triangle)[3], const SDL_FRect& clip,
                             std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    const float x0 = clip.x;
    const float y0 = clip.y;
    const float x1 = clip.x + clip.w;
    const float y1 = clip.y + clip.h;
    Polygon polygon(std::begin(triangle), std::end(triangle));
    polygon = cut(polygon, [x0](const SDL_Vertex& v) { return v.position.x - x0; });
    polygon = cut(polygon, [x1](const SDL_Vertex& v) { return x1 - v.position.x; });
    polygon = cut(polygon, [y0](const SDL_Vertex& v) { return v.position.y - y0; });
    polygon = cut(polygon, [y1](const SDL_Vertex& v) { return y1 - v.position.y; });
    if (polygon.size() < 3) {
        return;
    }
    // A fan from vertex 0 covers the polygon because a triangle cut by straight lines stays
    // convex. Five vertices give three triangles.
    for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
        appendPieces(polygon[0], polygon[k], polygon[k + 1], vertices, indices);
    }
}

}  // namespace kiln

#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {
uint32_t Pack(const float* c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return byte(c[3]) << 24 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2]);
}

// The first pixel at or after `v`, kept within [low, high] before it becomes an integer:
// a vertex far off screen (or not a number) must not overflow the conversion.
int ClampedCeil(float v, int low, int high) {
    if (!(v > static_cast<float>(low))) return low;
    if (!(v < static_cast<float>(high))) return high;
    return static_cast<int>(std::ceil(v));
}

// Source over destination, as the renderer's blend mode does, on packed pixels.
uint32_t Over(uint32_t dst, uint32_t src) {
    uint32_t a = src >> 24, keep = 255 - a;
    auto mix = [&](int shift) {
        uint32_t s = src >> shift & 255, d = dst >> shift & 255;
        return ((s * a + d * keep + 127) / 255) << shift;
    };
    uint32_t alpha = a + ((dst >> 24) * keep + 127) / 255;
    return alpha << 24 | mix(16) | mix(8) | mix(0);
}
}  // namespace

void SoftwareRaster::SetView(SDL_FPoint scale, SDL_FPoint offset, SDL_Rect clip) {
    _scale = scale;
    _offset = offset;
    SDL_Rect whole{0, 0, _surface->w, _surface->h};
    SDL_IntersectRect(&clip, &whole, &_clip);
}

SoftwareRaster::Point SoftwareRaster::Place(const SDL_Vertex& v) const {
    return Point{(v.position.x + _offset.x) * _scale.x,
                 (v.position.y + _offset.y) * _scale.y,
                 {static_cast<float>(v.color.r), static_cast<float>(v.color.g),
                  static_cast<float>(v.color.b), static_cast<float>(v.color.a)}};
}

void SoftwareRaster::Triangles(const SDL_Vertex* verts, const int* indices, int count, bool blend) {
    if (_clip.w <= 0 || _clip.h <= 0 || SDL_MUSTLOCK(_surface)) return;
    for (int i = 0; i + 2 < count; i += 3)
        Triangle(Place(verts[indices[i]]), Place(verts[indices[i + 1]]),
                 Place(verts[indices[i + 2]]), blend);
}

// Pixels whose centres fall inside, rows and spans half open, so that triangles sharing
// an edge cover each pixel once. Most triangles are one colour (outlines, flat fills), and
// a shade runs up and down, changing along a row by less than two steps of colour: such
// rows are filled with one colour, the rest pixel by pixel.
void SoftwareRaster::Triangle(Point a, Point b, Point c, bool blend) {
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (!(std::fabs(area) > 1e-6f)) return;
    // Colour is a plane over the triangle: its slopes along x and y.
    float dx[4] = {0, 0, 0, 0}, dy[4] = {0, 0, 0, 0};
    bool uniform = true;
    for (int k = 0; k < 4; ++k) uniform = uniform && a.c[k] == b.c[k] && a.c[k] == c.c[k];
    for (int k = 0; k < 4 && !uniform; ++k) {
        float ub = b.c[k] - a.c[k], uc = c.c[k] - a.c[k];
        dx[k] = (ub * (c.y - a.y) - uc * (b.y - a.y)) / area;
        dy[k] = (uc * (b.x - a.x) - ub * (c.x - a.x)) / area;
    }
    const Point origin = a;
    const uint32_t solid = Pack(a.c);
    float slope = 0;
    for (int k = 0; k < 4; ++k) slope = std::max(slope, std::fabs(dx[k]));
    if (b.y < a.y) std::swap(a, b);
    if (c.y < a.y) std::swap(a, c);
    if (c.y < b.y) std::swap(b, c);
    int first = ClampedCeil(a.y - 0.5f, _clip.y, _clip.y + _clip.h);
    int last = ClampedCeil(c.y - 0.5f, _clip.y, _clip.y + _clip.h);
    // Each edge's x per row of y, worked out once.
    auto slopeOf = [](const Point& p, const Point& q) {
        return q.y == p.y ? 0.0f : (q.x - p.x) / (q.y - p.y);
    };
    const float longSlope = slopeOf(a, c), upperSlope = slopeOf(a, b), lowerSlope = slopeOf(b, c);
    const int clipRight = _clip.x + _clip.w;
    for (int y = first; y < last; ++y) {
        float centre = static_cast<float>(y) + 0.5f;
        float x0 = a.x + longSlope * (centre - a.y);
        float x1 =
            centre < b.y ? a.x + upperSlope * (centre - a.y) : b.x + lowerSlope * (centre - b.y);
        if (x1 < x0) std::swap(x0, x1);
        int from = ClampedCeil(x0 - 0.5f, _clip.x, clipRight);
        int to = ClampedCeil(x1 - 0.5f, _clip.x, clipRight);
        if (from >= to) continue;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(_surface->pixels) +
                                                static_cast<ptrdiff_t>(y) * _surface->pitch);
        float width = static_cast<float>(to - from);
        if (uniform || slope * width < 2) {
            uint32_t colour = solid;
            if (!uniform) {
                float mid[4];
                float px = static_cast<float>(from) + width / 2 - origin.x, py = centre - origin.y;
                for (int k = 0; k < 4; ++k) mid[k] = origin.c[k] + dx[k] * px + dy[k] * py;
                colour = Pack(mid);
            }
            if (!blend)
                std::fill(row + from, row + to, colour);
            else
                for (int x = from; x < to; ++x) row[x] = Over(row[x], colour);
            continue;
        }
        // Along the row in 16.16 fixed point, from the first pixel's colour to the last's,
        // both clamped, so every colour between is in range.
        float px = static_cast<float>(from) + 0.5f - origin.x, py = centre - origin.y;
        int32_t at[4], step[4];
        for (int k = 0; k < 4; ++k) {
            float first = std::clamp(origin.c[k] + dx[k] * px + dy[k] * py, 0.0f, 255.0f);
            float last = std::clamp(first + dx[k] * (width - 1), 0.0f, 255.0f);
            at[k] = static_cast<int32_t>(first * 65536 + 32768);
            step[k] = width > 1 ? static_cast<int32_t>((last - first) * 65536 / (width - 1)) : 0;
        }
        for (int x = from; x < to; ++x) {
            uint32_t colour = static_cast<uint32_t>(at[3] >> 16) << 24 |
                              static_cast<uint32_t>(at[0] >> 16) << 16 |
                              static_cast<uint32_t>(at[1] >> 16) << 8 |
                              static_cast<uint32_t>(at[2] >> 16);
            row[x] = blend ? Over(row[x], colour) : colour;
            for (int k = 0; k < 4; ++k) at[k] += step[k];
        }
    }
}

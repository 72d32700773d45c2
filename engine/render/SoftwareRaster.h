#pragma once
#include <SDL.h>

// Fills coloured triangles straight into the headless renderer's 32-bit surface: a scan
// line per row and a tight loop per span, where the software renderer's own geometry
// path tests every pixel of each triangle's bounding box (and, blending, allocates a
// surface per triangle). Same triangles, same colours: only the speed differs.
class SoftwareRaster {
public:
    explicit SoftwareRaster(SDL_Surface* surface) : _surface(surface) {}

    // Where logical coordinates land: output = (logical + offset) * scale, clipped to `clip`
    // (output pixels).
    void SetView(SDL_FPoint scale, SDL_FPoint offset, SDL_Rect clip);
    // Triangles of `indices` (three per triangle) over `verts`; `blend` mixes by the
    // vertices' alpha, otherwise colours are written as they are.
    void Triangles(const SDL_Vertex* verts, const int* indices, int count, bool blend);

private:
    struct Point {
        float x, y;
        float c[4];
    };
    Point Place(const SDL_Vertex& v) const;
    void Triangle(Point a, Point b, Point c, bool blend);
    void Span(int y, float left, float right, const Point& origin, const float* dx, const float* dy,
              bool uniform, bool blend);

    SDL_Surface* _surface;
    SDL_FPoint _scale{1, 1}, _offset{0, 0};
    SDL_Rect _clip{0, 0, 0, 0};
};

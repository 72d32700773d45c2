#pragma once
#include <cmath>

#include "engine/math/Vec.h"

// A 2D affine map of canvas points: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const {
        float det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // How much lengths grow (the square root of the area factor).
    float UniformScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
    // The angle the map turns by, in screen degrees (clockwise, y being down).
    float AngleDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265f; }

    static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotate(float screenDegrees) {
        float r = screenDegrees * 3.14159265f / 180.0f, co = std::cos(r), si = std::sin(r);
        return {co, si, -si, co, 0, 0};
    }
};

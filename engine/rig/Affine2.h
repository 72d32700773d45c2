#pragma once
#include <cmath>

#include "engine/math/Vec.h"

// A 2D affine map: x' = a x + b y + tx, y' = c x + d y + ty. Bones chain these so that
// negative scales (a facing flip) carry through to the children.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Make(Vec2 position, float degrees, Vec2 scale) {
        float r = degrees * kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, position.x, position.y};
    }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
                c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vec2 ApplyLinear(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    // The linear part's inverse applied to a direction (the translation does not matter).
    Vec2 InverseLinear(Vec2 v) const {
        float det = a * d - b * c;
        if (det == 0) return v;
        return {(d * v.x - b * v.y) / det, (a * v.y - c * v.x) / det};
    }
    Vec2 Origin() const { return {tx, ty}; }
    // Angle of the mapped x axis, in degrees.
    float XAxisDegrees() const { return std::atan2(c, a) * kRadToDeg; }

    static constexpr float kDegToRad = 0.017453292519943295f;
    static constexpr float kRadToDeg = 57.29577951308232f;
};

#pragma once
#include <cmath>

#include "engine/math/Vec.h"

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. Rig bones chain these so that
// negative scales (a facing flip) carry through to children; the canvas uses them for
// control placement.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr float kDegToRad = 0.017453292519943295f;
    static constexpr float kRadToDeg = 57.29577951308232f;

    // Scale, then rotate by `degrees` (counter-clockwise with y up), then translate.
    static Affine2 Make(Vec2 position, float degrees, Vec2 scale) {
        float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotate(float degrees) { return Make(Vec2(0, 0), degrees, Vec2(1, 1)); }

    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyLinear(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The linear part's inverse applied to a direction (the translation does not matter).
    Vec2 InverseLinear(Vec2 v) const {
        float det = a * d - b * c;
        if (det == 0) return v;
        return {(d * v.x - c * v.y) / det, (a * v.y - b * v.x) / det};
    }
    Affine2 Inverse() const {
        float det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    Vec2 Origin() const { return {tx, ty}; }
    // The angle the map turns the x axis by, in degrees.
    float AngleDegrees() const { return std::atan2(b, a) * kRadToDeg; }
    // How much lengths grow (the square root of the area factor).
    float UniformScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

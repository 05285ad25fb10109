#pragma once
// Small value types shared by every engine module: vectors, colours and the 2D affine
// transform that scene objects compose. Angles are degrees, positions world units.

#include <cmath>

namespace engine {

/// A 2D vector in world or screen units.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  /// Euclidean length.
  float length() const { return std::sqrt(x * x + y * y); }
};

/// A 3D vector; the game is 2D, z is kept for depth and for the values the game stores.
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  /// Euclidean length over all three axes.
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

/// A linear RGBA colour, channels nominally 0..1 (values outside are kept as given).
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
  /// Builds a colour from 8-bit channels.
  static constexpr Color rgba8(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
  }
};

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

/// A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  /// Translation, then z rotation in degrees (anticlockwise), then scale: T * R * S.
  static Affine2 trs(Vec2 t, float degrees, Vec2 s) {
    const float rad = degrees * kDegToRad;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr bool operator==(const Affine2&) const = default;
  /// The inverse; a singular transform (zero scale) yields the identity.
  Affine2 inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f) return {};
    const float inv = 1.0f / det;
    const float na = d * inv, nb = -b * inv, nc = -c * inv, nd = a * inv;
    return {na, nb, nc, nd, -(na * tx + nc * ty), -(nb * tx + nd * ty)};
  }
};

}  // namespace engine

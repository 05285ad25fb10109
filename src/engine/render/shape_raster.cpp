/*
 * Turns each built-in shape into an alpha mask, mostly by sampling a signed distance at every
 * pixel centre. rasterizeShape picks the size and the distance function, and fill turns distances
 * into coverage; the glow has its own radial falloff instead. Coordinates are centred with y
 * growing downwards, so negative y is the top.
 */
#include "engine/render/shape_raster.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {
namespace {

// Signed distances in texture pixels from the shape's edge (negative inside), with the
// texture's centre at the origin.
using Distance = std::function<float(Vec2)>;

float circle(Vec2 p, float radius) { return p.length() - radius; }

// Past a corner the first term measures to the corner circle's centre; deep inside, the min term
// supplies the negative depth. With half 63 and radius 28.16, p (63, 0) gives 28.16 + 0 - 28.16 =
// 0.
float roundedBox(Vec2 p, Vec2 half, float radius) {
  const Vec2 q{std::abs(p.x) - half.x + radius, std::abs(p.y) - half.y + radius};
  const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Never negative: callers subtract a radius to give the line thickness. a and b must differ, since
// their squared length is the divisor.
float segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const Vec2 ap = p - a;
  const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  return (ap - ab * t).length();
}

// Distance to a closed polygon, negative inside (even-odd rule).
float polygon(Vec2 p, const std::vector<Vec2>& points) {
  float nearest = 1e9f;
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[i], b = points[j];
    nearest = std::min(nearest, segment(p, a, b));
    // Each edge crossed by a ray going right from p toggles inside. Level edges fail the first
    // test, so the division never meets a zero b.y - a.y, and a corner at p's own height is not
    // miscounted.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -nearest : nearest;
}

std::vector<Vec2> starPoints(float outer, float inner) {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    const float angle = (-90.0f + 36.0f * static_cast<float>(i)) * kDegToRad;  // first point up
    points.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return points;
}

ShapeMask fill(int width, int height, float softness, const Distance& distance) {
  ShapeMask mask{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height))};
  const Vec2 centre{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Vec2 p = Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - centre;
      // The edge itself gets half coverage and the ramp is softness pixels wide: at 1.5, a
      // distance of -0.75 is fully opaque and 0.75 fully clear.
      const float coverage = std::clamp(0.5f - distance(p) / softness, 0.0f, 1.0f);
      mask.alpha[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
    }
  return mask;
}

ShapeMask glow(int size) {
  ShapeMask mask{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size))};
  const float radius = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius};
      const float t = std::clamp(1.0f - p.length() / radius, 0.0f, 1.0f);
      // Smooth at both ends: no ring at the rim, no peak in the middle.
      const float a = t * t * (3.0f - 2.0f * t);
      // Squaring draws the light inwards: halfway to the rim t and a are 0.5, which stores 64
      // rather than 128.
      mask.alpha[static_cast<std::size_t>(y * size + x)] = static_cast<std::uint8_t>(std::lround(a * a * 255.0f));
    }
  return mask;
}

}  // namespace

ShapeMask rasterizeShape(Shape shape) {
  constexpr int kSize = 128;
  constexpr float kHalf = kSize * 0.5f;
  constexpr float kEdge = 1.5f;  // anti-aliasing width, texture pixels
  switch (shape) {
    case Shape::None:
      return {1, 1, {255}};
    case Shape::Circle:
      return fill(2 * kSize, 2 * kSize, 3.0f, [](Vec2 p) { return circle(p, kSize - 2.0f); });
    case Shape::Square:
      // Opaque to the border, so squares laid side by side leave no seams.
      return {kSize, kSize, std::vector<std::uint8_t>(kSize * kSize, 255)};
    case Shape::RoundedRect:
      return fill(kSize, kSize, kEdge, [](Vec2 p) { return roundedBox(p, {kHalf - 1.0f, kHalf - 1.0f}, kSize * 0.22f); });
    case Shape::Triangle:
      return fill(kSize, kSize, kEdge, [](Vec2 p) {
        return polygon(p, {{0.0f, 1.0f - kHalf}, {kHalf - 1.0f, kHalf - 1.0f}, {1.0f - kHalf, kHalf - 1.0f}});
      });
    case Shape::Diamond:
      return fill(kSize, kSize, kEdge, [](Vec2 p) {
        return polygon(p, {{0.0f, 1.0f - kHalf}, {kHalf - 1.0f, 0.0f}, {0.0f, kHalf - 1.0f}, {1.0f - kHalf, 0.0f}});
      });
    case Shape::Ring:
      return fill(kSize, kSize, kEdge, [](Vec2 p) { return std::abs(circle(p, kHalf * 0.84f)) - kHalf * 0.14f; });
    case Shape::Star: {
      const std::vector<Vec2> points = starPoints(kHalf - 1.0f, (kHalf - 1.0f) * 0.45f);
      // The points are built once, not per pixel. Capturing them by reference works because fill
      // finishes calling the lambda before it returns.
      return fill(kSize, kSize, kEdge, [&points](Vec2 p) { return polygon(p, points); });
    }
    case Shape::Glow:
      return glow(kSize);
    case Shape::Capsule:
      // r is 31, so the spine runs from y -32 to 32 and the round ends reach 63, one pixel short
      // of the border.
      return fill(kSize / 2, kSize, kEdge, [](Vec2 p) {
        constexpr float r = kHalf * 0.5f - 1.0f;
        return segment(p, {0.0f, r + 1.0f - kHalf}, {0.0f, kHalf - r - 1.0f}) - r;
      });
  }
  return {1, 1, {255}};
}

}  // namespace engine

#include "presentation/map_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace blobfall {
namespace {

using engine::Color;
using engine::DrawGeometry;
using engine::Vec2;

constexpr float kPi = 3.14159265358979f;
/// Width of the fading fringe along painted edges: the untextured triangles have hard,
/// stair-stepped edges, and a fringe of a couple of pixels smooths them.
constexpr float kFringe = 0.05f;
/// Gradients that change with height alone are flat bands: each at most this tall, ending
/// once its colour has moved by `kBandStep` (in any channel), measured every `kBandProbe`.
constexpr float kBandMaxHeight = 1.0f;
constexpr float kBandStep = 1.5f / 255.0f;
constexpr float kBandProbe = 0.02f;
constexpr float kBandOverlap = 0.06f;

int vertexCount(const DrawGeometry& g) { return static_cast<int>(g.vertices.size()); }

float colourStep(Color a, Color b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

void addQuadIndices(DrawGeometry& g, int a, int b, int c, int d) { g.indices.insert(g.indices.end(), {a, b, c, a, c, d}); }

// The part `lo`..`hi` of the unit square around the origin, placed by `place`, showing the
// same part of its texture (whose v runs down the image while world y runs up).
void appendQuad(DrawGeometry& g, const engine::Affine2& place, Vec2 lo, Vec2 hi, Color colour) {
  const int base = vertexCount(g);
  const Vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  for (const Vec2 c : corners) g.vertices.push_back({place.apply(c), colour, {c.x + 0.5f, 0.5f - c.y}});
  addQuadIndices(g, base, base + 1, base + 2, base + 3);
}

// Two rows of vertices joined into a strip of quads: `upper[i]` over `lower[i]`.
void appendStrip(DrawGeometry& g, const std::vector<engine::DrawVertex>& upper,
                 const std::vector<engine::DrawVertex>& lower) {
  const int base = vertexCount(g);
  const int n = static_cast<int>(upper.size());
  g.vertices.insert(g.vertices.end(), upper.begin(), upper.end());
  g.vertices.insert(g.vertices.end(), lower.begin(), lower.end());
  for (int i = 0; i + 1 < n; ++i) addQuadIndices(g, base + i, base + i + 1, base + n + i + 1, base + n + i);
}

std::vector<engine::DrawVertex> row(const std::vector<Vec2>& points, float dy, Color colour) {
  std::vector<engine::DrawVertex> out;
  out.reserve(points.size());
  for (const Vec2 p : points) out.push_back({{p.x, p.y + dy}, colour, {}});
  return out;
}

}  // namespace

Color mixColour(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

BackdropStroke& BackdropPainter::stroke(engine::Shape texture, engine::BlendMode blend, int depth) {
  BackdropStroke& s = picture_.strokes.emplace_back();
  s.geometry.texture = texture;
  s.geometry.blend = blend;
  s.depth = depth;
  return s;
}

void BackdropPainter::bands(float top, float bottom, int depth, const std::function<Color(float)>& colourAt) {
  // Flat, upright bands: the renderer fills each as a plain rectangle, far cheaper than
  // blending a gradient across the screen. A band ends where the colour has moved by a
  // step too small to see, so steep stretches of a gradient get thin bands. Rectangles are
  // cut to whole pixels, so each band reaches a little into the next to leave no seam.
  float upper = top;
  while (upper > bottom) {
    const Color start = colourAt(upper);
    float lower = upper;
    do {
      lower = std::max(bottom, lower - kBandProbe);
    } while (lower > bottom && upper - lower < kBandMaxHeight && colourStep(start, colourAt(lower)) < kBandStep);
    const float reach = lower > bottom ? lower - kBandOverlap : bottom;
    DrawGeometry& g = stroke(engine::Shape::None, engine::BlendMode::Alpha, depth).geometry;
    appendQuad(g, engine::Affine2::trs({0.5f * (kLeft + kRight), 0.5f * (upper + reach)}, 0.0f, {kRight - kLeft, upper - reach}),
               {-0.5f, -0.5f}, {0.5f, 0.5f}, colourAt(0.5f * (upper + lower)));
    upper = lower;
  }
}

void BackdropPainter::sky(const std::vector<SkyStop>& stops) {
  if (stops.empty()) return;
  bands(kTop, kBottom, 0, [&stops](float y) {
    if (y >= stops.front().y) return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i)
      if (y >= stops[i].y)
        return mixColour(stops[i - 1].colour, stops[i].colour, (stops[i - 1].y - y) / (stops[i - 1].y - stops[i].y));
    return stops.back().colour;
  });
}

void BackdropPainter::ridge(const std::vector<Vec2>& crest, const RidgeColours& colours, int depth) {
  if (crest.size() < 2) return;
  const auto [lowest, highest] = std::minmax_element(crest.begin(), crest.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
  const float crestTop = highest->y - colours.rimDepth;
  // The face darkens with depth alone, so below the lowest dip it is plain bands.
  const auto faceAt = [&colours, crestTop](float y) {
    return mixColour(colours.bottom, colours.top, std::clamp((y - kBottom) / (crestTop - kBottom), 0.0f, 1.0f));
  };
  const float cut = lowest->y - colours.rimDepth;
  DrawGeometry& g = stroke(engine::Shape::None, engine::BlendMode::Alpha, depth).geometry;
  std::vector<engine::DrawVertex> face;
  std::vector<engine::DrawVertex> floor;
  for (const Vec2 p : crest) {
    face.push_back({{p.x, p.y - colours.rimDepth}, faceAt(p.y - colours.rimDepth), {}});
    floor.push_back({{p.x, cut}, faceAt(cut), {}});
  }
  appendStrip(g, row(crest, kFringe, withAlpha(colours.rim, 0.0f)), row(crest, 0.0f, colours.rim));
  appendStrip(g, row(crest, 0.0f, colours.rim), face);
  appendStrip(g, face, floor);
  bands(cut, kBottom, depth, faceAt);
}

BackdropStroke& BackdropPainter::sprite(engine::Shape shape, Vec2 centre, Vec2 size, float degrees, Color colour,
                                        engine::BlendMode blend, int depth) {
  BackdropStroke& s = stroke(shape, blend, depth);
  appendQuad(s.geometry, engine::Affine2::trs(centre, degrees, size), {-0.5f, -0.5f}, {0.5f, 0.5f}, colour);
  return s;
}

void BackdropPainter::ringHalf(Vec2 centre, Vec2 size, float degrees, Color colour, bool front, int depth) {
  BackdropStroke& s = stroke(engine::Shape::Ring, engine::BlendMode::Alpha, depth);
  const engine::Affine2 place = engine::Affine2::trs(centre, degrees, size);
  if (front)
    appendQuad(s.geometry, place, {-0.5f, -0.5f}, {0.5f, 0.0f}, colour);
  else
    appendQuad(s.geometry, place, {-0.5f, 0.0f}, {0.5f, 0.5f}, colour);
}

void BackdropPainter::planet(const PlanetLook& look, int depth) {
  if (look.halo.a > 0.0f)
    sprite(engine::Shape::Glow, look.centre, Vec2{1.0f, 1.0f} * (look.radius * 3.2f), 0.0f, look.halo,
           engine::BlendMode::Additive, depth);
  // A fan around a centre pushed towards the light: Gouraud shading makes it a sphere.
  constexpr int kSegments = 56;
  DrawGeometry& g = stroke(engine::Shape::None, engine::BlendMode::Alpha, depth).geometry;
  g.vertices.push_back({look.centre + look.light * (look.radius * 0.45f), look.lit, {}});
  std::vector<engine::DrawVertex> rim;
  std::vector<engine::DrawVertex> fringe;
  for (int i = 0; i <= kSegments; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / kSegments;
    const Vec2 normal{std::cos(angle), std::sin(angle)};
    const float facing = std::max(0.0f, normal.x * look.light.x + normal.y * look.light.y);
    const Color edge = mixColour(look.shade, mixColour(look.shade, look.lit, 0.75f), facing);
    rim.push_back({look.centre + normal * look.radius, edge, {}});
    fringe.push_back({look.centre + normal * (look.radius + kFringe), withAlpha(edge, 0.0f), {}});
  }
  g.vertices.insert(g.vertices.end(), rim.begin(), rim.end());
  for (int i = 1; i <= kSegments; ++i) g.indices.insert(g.indices.end(), {0, i, i + 1});
  appendStrip(g, fringe, rim);
}

void BackdropPainter::stars(int count, Vec2 min, Vec2 max, float sizeMin, float sizeMax, Color colour, int depth,
                            float tilt) {
  DrawGeometry& g = stroke(engine::Shape::Circle, engine::BlendMode::Additive, depth).geometry;
  const engine::Affine2 turn = engine::Affine2::trs((min + max) * 0.5f, tilt, {1.0f, 1.0f});
  for (int i = 0; i < count; ++i) {
    const Vec2 at = turn.apply(Vec2{rng_.range(min.x, max.x), rng_.range(min.y, max.y)} - (min + max) * 0.5f);
    // Most stars faint and small, a few bright ones.
    const float t = rng_.range(0.0f, 1.0f);
    const float size = sizeMin + (sizeMax - sizeMin) * t * t;
    const Color c = withAlpha(colour, colour.a * (0.35f + 0.65f * t));
    appendQuad(g, engine::Affine2::trs(at, 0.0f, {size, size}), {-0.5f, -0.5f}, {0.5f, 0.5f}, c);
  }
}

void BackdropPainter::pines(const std::vector<Vec2>& crest, int count, float heightMin, float heightMax, Color colour,
                            int depth) {
  if (crest.size() < 2) return;
  DrawGeometry& g = stroke(engine::Shape::Triangle, engine::BlendMode::Alpha, depth).geometry;
  for (int i = 0; i < count; ++i) {
    const float u = rng_.range(0.0f, static_cast<float>(crest.size() - 1));
    const auto k = std::min(static_cast<std::size_t>(u), crest.size() - 2);
    const Vec2 foot = crest[k] + (crest[k + 1] - crest[k]) * (u - static_cast<float>(k));
    const float height = rng_.range(heightMin, heightMax);
    // Three tiers, narrower towards the tip, sunk a little into the slope.
    for (int tier = 0; tier < 3; ++tier) {
      const float f = static_cast<float>(tier);
      const Vec2 size{height * (0.62f - 0.14f * f), height * 0.48f};
      const Vec2 centre{foot.x, foot.y + height * (0.18f + 0.26f * f)};
      appendQuad(g, engine::Affine2::trs(centre, 0.0f, size), {-0.5f, -0.5f}, {0.5f, 0.5f}, colour);
    }
  }
}

void BackdropPainter::streak(const std::vector<Vec2>& points, float width, Color from, Color to, int depth,
                             bool soft) {
  if (points.size() < 2) return;
  DrawGeometry& g = stroke(engine::Shape::None, engine::BlendMode::Additive, depth).geometry;
  std::vector<engine::DrawVertex> left;
  std::vector<engine::DrawVertex> middle;
  std::vector<engine::DrawVertex> right;
  const auto n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
    const float length = std::max(along.length(), 1e-4f);
    const Vec2 side = Vec2{-along.y, along.x} * (0.5f * width / length);
    const Color c = mixColour(from, to, static_cast<float>(i) / static_cast<float>(n - 1));
    const Color edge = soft ? withAlpha(c, 0.0f) : c;
    left.push_back({points[i] + side, edge, {}});
    middle.push_back({points[i], c, {}});
    right.push_back({points[i] - side, edge, {}});
  }
  appendStrip(g, left, middle);
  appendStrip(g, middle, right);
}

std::vector<Vec2> BackdropPainter::hills(float baseY, float amplitude, float waveNumber) {
  const float phaseA = rng_.range(0.0f, 2.0f * kPi);
  const float phaseB = rng_.range(0.0f, 2.0f * kPi);
  std::vector<Vec2> crest;
  for (float x = kLeft; x <= kRight + 0.01f; x += 0.25f)
    crest.push_back({x, baseY + amplitude * (0.65f * std::sin(waveNumber * x + phaseA) +
                                             0.35f * std::sin(2.3f * waveNumber * x + phaseB))});
  return crest;
}

std::vector<Vec2> BackdropPainter::peaks(const std::vector<Vec2>& corners, float jag) {
  std::vector<Vec2> crest;
  for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
    const Vec2 a = corners[i];
    const Vec2 b = corners[i + 1];
    const int steps = std::max(1, static_cast<int>(std::abs(b.x - a.x) / 0.3f));
    for (int s = 0; s < steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(steps);
      // No roughness at the corners themselves, so peaks stay where they were placed.
      const float rough = s == 0 ? 0.0f : rng_.range(-jag, jag);
      crest.push_back(a + (b - a) * t + Vec2{0.0f, rough});
    }
  }
  if (!corners.empty()) crest.push_back(corners.back());
  return crest;
}

}  // namespace blobfall

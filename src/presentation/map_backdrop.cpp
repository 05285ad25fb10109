/*
 * Draws a painted look in three ways, depending on how much of it changes between frames. Choosing
 * a look fills `picture_` in the painting's own units, and the strokes are then copied to world
 * space and kept until the object moves or scales. Steady strokes go to the draw list from that
 * copy, and breathing ones get their alpha scaled on the way. Aurora ribbons are rebuilt on every
 * draw because their shape depends on time.
 */
#include "presentation/map_backdrop.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "presentation/map_looks.h"
#include "presentation/map_scenery.h"

namespace blobfall {
namespace {

/// Where the aurora sits among the strokes: over the far sky, under the near scenery.
constexpr int kRibbonDepth = 1;
constexpr float kRibbonStep = 0.35f;
constexpr engine::DrawList::Space kSpace = engine::DrawList::Space::Backdrop;

}  // namespace

void MapBackdrop::setLook(int look) {
  look_ = look >= 0 && look < kMapLookCount ? look : -1;
  picture_ = paintMapLook(look_);
  // The placed strokes are keyed by placement alone, so without this a new look at an unchanged
  // position would keep showing the old one.
  placedBy_.reset();
}

engine::Vec2 MapBackdrop::boundsSize() const {
  const engine::Vec3 scale = object().lossyScale();
  return {(BackdropPainter::kRight - BackdropPainter::kLeft) * std::abs(scale.x),
          (BackdropPainter::kTop - BackdropPainter::kBottom) * std::abs(scale.y)};
}

engine::Affine2 MapBackdrop::placement() const {
  const engine::Vec3 scale = object().lossyScale();
  return engine::Affine2::trs(object().position().xy(), 0.0f, {scale.x, scale.y});
}

const std::vector<BackdropStroke>& MapBackdrop::placedStrokes() {
  const engine::Affine2 place = placement();
  if (placedBy_ && *placedBy_ == place) return placed_;
  // Starts again from the unplaced strokes, since placing `placed_` a second time would compound
  // the transforms.
  placed_ = picture_.strokes;
  for (BackdropStroke& stroke : placed_)
    for (engine::DrawVertex& v : stroke.geometry.vertices) v.position = place.apply(v.position);
  placedBy_ = place;
  return placed_;
}

void MapBackdrop::draw(engine::DrawList& list) {
  const auto time = static_cast<float>(engine::Time::unscaledTime());
  for (const BackdropStroke& stroke : placedStrokes()) {
    if (stroke.pulse == 0.0f) {
      list.add(kSpace, sortingOrder + stroke.depth, stroke.geometry);
      continue;
    }
    // A copy, because scaling the cached alpha in place would fade the stroke further with each
    // draw.
    engine::DrawGeometry breathing = stroke.geometry;
    // Runs between 1 and 1 - pulse: a pulse of 0.4 takes the alpha from full down to 0.6 of it.
    const float swing = 1.0f - stroke.pulse * 0.5f * (1.0f + std::sin(time * stroke.pulseRate + stroke.pulsePhase));
    for (engine::DrawVertex& v : breathing.vertices) v.color.a *= swing;
    list.add(kSpace, sortingOrder + stroke.depth, std::move(breathing));
  }
  for (const AuroraRibbon& ribbon : picture_.ribbons) drawRibbon(list, ribbon, time);
}

void MapBackdrop::drawRibbon(engine::DrawList& list, const AuroraRibbon& ribbon, float time) const {
  // Three rows per column: a faint fringe under the edge, the bright edge, and the clear top.
  engine::DrawGeometry g;
  g.blend = engine::BlendMode::Additive;
  // 14 units in steps of 0.35 make 40 gaps, and the added one closes the right end: 41 columns.
  const int columns = static_cast<int>((BackdropPainter::kRight - BackdropPainter::kLeft) / kRibbonStep) + 1;
  for (int i = 0; i < columns; ++i) {
    const float x = BackdropPainter::kLeft + kRibbonStep * static_cast<float>(i);
    const float t = static_cast<float>(i) / static_cast<float>(columns - 1);
    const float sway = ribbon.waveNumber * x + ribbon.speed * time + ribbon.phase;
    // The weights add up to 1, so the edge stays within `amplitude` of `baseY`.
    const float y = ribbon.baseY + ribbon.amplitude * (0.7f * std::sin(sway) + 0.3f * std::sin(2.7f * sway - 0.6f * time));
    // The curtain brightens and dims along its length, and the brightness drifts.
    const float shimmer = 0.65f + 0.35f * std::sin(1.9f * x - 0.8f * time + ribbon.phase);
    engine::Color edge = mixColour(ribbon.left, ribbon.right, t);
    edge.a *= shimmer;
    const float top = ribbon.height * (0.8f + 0.2f * shimmer);
    g.vertices.push_back({{x, y - 0.35f}, withAlpha(edge, 0.0f), {}});
    g.vertices.push_back({{x, y}, edge, {}});
    g.vertices.push_back({{x, y + top}, withAlpha(edge, 0.0f), {}});
  }
  for (int i = 0; i + 1 < columns; ++i)
    for (int r = 0; r < 2; ++r) {
      const int a = 3 * i + r;
      const int b = a + 3;
      // Column 1, row 0 gives a = 3 and b = 6: triangles 3, 6, 7 and 3, 7, 4.
      g.indices.insert(g.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  const engine::Affine2 place = placement();
  for (engine::DrawVertex& v : g.vertices) v.position = place.apply(v.position);
  list.add(kSpace, sortingOrder + kRibbonDepth, std::move(g));
}

}  // namespace blobfall

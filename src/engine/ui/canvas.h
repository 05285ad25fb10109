#pragma once
// The user interface's drawing surface: a portrait reference resolution of 1080×1920 canvas
// units, scaled uniformly into the game viewport and centred (letterboxed) when the viewport
// has another aspect. Canvas units run like screen pixels: origin top left, y down.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Scene;
class UiElement;

/// The uniform map between canvas units and viewport pixels.
struct CanvasMapping {
  /// Viewport pixels per canvas unit.
  float scale = 1.0f;
  /// Viewport pixel at which the canvas origin (its top-left corner) lies.
  Vec2 offset{};

  Vec2 toViewport(Vec2 canvas) const { return offset + canvas * scale; }
  Vec2 toCanvas(Vec2 viewport) const { return (viewport - offset) / scale; }
  /// The same map as an affine transform (canvas units to viewport pixels).
  Affine2 affine() const { return {scale, 0.0f, 0.0f, scale, offset.x, offset.y}; }

  /// The mapping that fits the reference resolution into a viewport of `viewportSize` pixels.
  static CanvasMapping forViewport(Vec2 viewportSize);
};

/// The root of a user interface. Elements do not need one to draw (they lay out against the
/// reference resolution), but it gives them and the game the viewport conversions.
class Canvas : public Component {
 public:
  /// Size of the canvas in canvas units (portrait).
  static constexpr Vec2 kReferenceResolution{1080.0f, 1920.0f};

  /// The mapping for the scene's current screen size.
  CanvasMapping mapping() const;

  /// Whether the viewport point lies over an active raycast target (image, button, slider)
  /// of `scene`; what `Fingers::setGuiHitTest` is given.
  static bool hitTest(Scene& scene, Vec2 viewport);
  /// The raycast target drawn on top at the viewport point (highest sorting order, the later
  /// drawn on a tie), or nullptr: the one element a finger going down there reaches.
  static const UiElement* topmostTarget(Scene& scene, Vec2 viewport);
};

}  // namespace engine

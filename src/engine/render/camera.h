#pragma once
// An orthographic camera looking down −z at the x/y plane from its object's position.
// Screen coordinates are pixels of the game viewport, origin top left, y down.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Scene;

class Camera : public Component {
 public:
  /// Half the visible height, in world units.
  float orthographicSize = 10.0f;
  /// Clear colour behind everything.
  Color background{0.08f, 0.09f, 0.14f, 1.0f};
  /// Extra offset added to the object's position when drawing (the camera rig's shake).
  Vec2 shakeOffset{};
  /// A window camera draws the backdrop (`DrawList::Space::Backdrop`) over the whole window,
  /// behind the game's letterboxed viewport, so the bars beside the game show it instead of
  /// black; its screen is the window. It is never the main camera.
  bool fillsWindow = false;

  /// The scene's main camera (the first enabled one that does not fill the window), or nullptr.
  static Camera* main(Scene& scene);
  /// The scene's first enabled window camera, or nullptr.
  static Camera* window(Scene& scene);
  /// The camera that shows the backdrop: the window camera, else the main one (or nullptr).
  static Camera* backdrop(Scene& scene);

  /// Viewport size in pixels: the scene's screen size, or the window's for a window camera.
  Vec2 viewportSize() const;
  /// World position to screen pixels; z is passed through as the depth.
  Vec3 worldToScreenPoint(Vec3 world) const;
  /// Screen pixels to world position; z is passed through.
  Vec3 screenToWorldPoint(Vec3 screen) const;
  /// Pixels per world unit at the current viewport.
  float pixelsPerUnit() const;
  /// Visible world rectangle: centre and half extents.
  Vec2 viewCentre() const;
  Vec2 halfExtents() const;

  void awake() override;
  ~Camera() override;
};

}  // namespace engine

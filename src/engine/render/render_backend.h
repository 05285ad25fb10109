#pragma once
// The contract between the engine and whatever turns a DrawList into pixels. A frame is
// beginFrame, draw, then present; a screenshot is taken between draw and present. World
// items pass through the main camera's transform, canvas items through the canvas mapping,
// both ending in pixels of the game viewport (origin top left, y down).
//
// A backend whose pixels stay put after `present` may be asked to redraw parts of a frame
// only: `setClip` limits the next `beginFrame` and `draw` to one area of the viewport, and
// the engine repeats the pair for each area that changed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/render/letterbox.h"

namespace engine {

class Camera;

/// How one frame's spaces land in the viewport.
struct FrameView {
  /// World units to viewport pixels; empty when the scene has no camera (world items skipped).
  std::optional<Affine2> world;
  /// Backdrop world units to viewport pixels (reaching beyond the viewport, into the bars,
  /// for a window camera); the world's mapping when there is no window camera.
  std::optional<Affine2> backdrop;
  /// Whether a window camera draws the backdrop over the whole window.
  bool backdropFillsWindow = false;
  /// Canvas units to viewport pixels.
  Affine2 canvas{};

  /// The view of `camera` (may be null), of the window camera `window` (may be null) and
  /// the canvas for a viewport of `viewportSize` pixels.
  static FrameView make(const Camera* camera, Vec2 viewportSize, const Camera* window = nullptr);
  /// The mapping of items in `space`, or null when they are not drawn.
  const Affine2* mapping(DrawList::Space space) const;
};

/// What a frame's damage works out for each of the frame's sorted items, in that order.
struct ItemMarks {
  /// The pixel box it can cover; empty for an item not drawn.
  std::vector<PixelRect> boxes;
  /// A hash of everything that decides its pixels under its space's mapping.
  std::vector<std::uint64_t> hashes;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  /// Clears the window (bars black) and the game viewport with `clear`. A frame whose view
  /// has a window camera draws its bars in `draw`.
  virtual void beginFrame(Color clear) = 0;
  /// Draws the list in its sorted order.
  virtual void draw(const DrawList& list, const FrameView& view) = 0;
  /// Shows the frame.
  virtual void present() = 0;
  /// Writes the drawn game viewport (the whole window when a window camera drew its bars)
  /// to a PNG file; false (with a log line) on failure.
  /// Call after `draw` and before `present`.
  virtual bool savePng(const std::string& path) = 0;
  /// The game viewport's size in pixels.
  virtual Vec2 viewportSize() const = 0;
  /// Whether the last frame's pixels are still there when the next begins, so that a
  /// frame may redraw only the areas that changed.
  virtual bool keepsPixels() const = 0;
  /// Limits drawing to `area` of the viewport (pixels, origin top left); nullopt lifts it.
  /// Under a limit `beginFrame` clears only the area and leaves the bars alone.
  virtual void setClip(std::optional<PixelRect> area) = 0;
  /// The marks of the items of the lists drawn next, in their sorted order, as the frame's
  /// damage worked them out, so a backend that skips items outside an area or keeps still
  /// ones need not work them out again; null until the next frame (the backend works them out).
  virtual void useItemMarks(const ItemMarks* marks) { (void)marks; }
  /// The size in pixels of `text` drawn `pixelHeight` high, when the backend knows it
  /// before drawing; nullopt leaves the damage of a changed text to a box that holds any.
  virtual std::optional<Vec2> textSize(const DrawText& text, float pixelHeight) {
    (void)text;
    (void)pixelHeight;
    return std::nullopt;
  }
};

}  // namespace engine

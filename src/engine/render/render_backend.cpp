#include "engine/render/render_backend.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// The camera's own screen mapping, written as one transform: scale, flip y, centre; moved
// by `shift` pixels.
Affine2 screenMapping(const Camera& camera, Vec2 shift = {}) {
  const Vec3 origin = camera.worldToScreenPoint({0.0f, 0.0f, 0.0f});
  const float ppu = camera.pixelsPerUnit();
  return Affine2{ppu, 0.0f, 0.0f, -ppu, origin.x + shift.x, origin.y + shift.y};
}

}  // namespace

FrameView FrameView::make(const Camera* camera, Vec2 viewportSize, const Camera* window) {
  FrameView view;
  view.canvas = CanvasMapping::forViewport(viewportSize).affine();
  if (camera) view.world = screenMapping(*camera);
  view.backdrop = view.world;
  if (window) {
    // Window pixels to viewport pixels: the viewport is centred, as the letterbox places it.
    const Vec2 windowSize = window->viewportSize();
    const Vec2 corner{std::floor((windowSize.x - viewportSize.x) * 0.5f),
                      std::floor((windowSize.y - viewportSize.y) * 0.5f)};
    view.backdrop = screenMapping(*window, corner * -1.0f);
    view.backdropFillsWindow = true;
  }
  return view;
}

const Affine2* FrameView::mapping(DrawList::Space space) const {
  switch (space) {
    case DrawList::Space::Backdrop:
      return backdrop ? &*backdrop : nullptr;
    case DrawList::Space::World:
      return world ? &*world : nullptr;
    case DrawList::Space::Canvas:
      return &canvas;
  }
  return nullptr;
}

}  // namespace engine

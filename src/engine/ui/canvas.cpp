/*
 * Fits the canvas into the viewport and finds the raycast targets under a viewport point. Both
 * searches convert the point to canvas units once, then compare it with the rectangles in the
 * scene's element registry. They are static and need no Canvas component.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/ui_element.h"

namespace engine {

CanvasMapping CanvasMapping::forViewport(Vec2 viewportSize) {
  const Vec2 ref = Canvas::kReferenceResolution;
  CanvasMapping m;
  // A 1080×2400 viewport gives min(1, 1.25) = 1 and an offset of (0, 240). The floor keeps
  // toCanvas() from dividing by zero when the viewport is empty.
  m.scale = std::max(1e-6f, std::min(viewportSize.x / ref.x, viewportSize.y / ref.y));
  m.offset = (viewportSize - ref * m.scale) * 0.5f;
  return m;
}

CanvasMapping Canvas::mapping() const { return CanvasMapping::forViewport(scene().context().screenSize); }

bool Canvas::hitTest(Scene& scene, Vec2 viewport) {
  const Vec2 point = CanvasMapping::forViewport(scene.context().screenSize).toCanvas(viewport);
  return std::any_of(scene.registry<UiElement>().begin(), scene.registry<UiElement>().end(), [&](UiElement* e) {
    return e->isActiveAndEnabled() && e->isRaycastTarget() && e->rect().contains(point);
  });
}

const UiElement* Canvas::topmostTarget(Scene& scene, Vec2 viewport) {
  const Vec2 point = CanvasMapping::forViewport(scene.context().screenSize).toCanvas(viewport);
  const UiElement* top = nullptr;
  for (UiElement* e : scene.registry<UiElement>())
    if (e->isActiveAndEnabled() && e->isRaycastTarget() && e->rect().contains(point) &&
        (!top || e->sortingOrder >= top->sortingOrder))
      top = e;
  return top;
}

}  // namespace engine

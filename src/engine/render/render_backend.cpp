#include "engine/render/render_backend.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace engine {

FrameView FrameView::make(const Camera* camera, Vec2 viewportSize) {
  FrameView view;
  view.canvas = CanvasMapping::forViewport(viewportSize).affine();
  if (camera) {
    // The camera's own screen mapping, written as one transform: scale, flip y, centre.
    const Vec3 origin = camera->worldToScreenPoint({0.0f, 0.0f, 0.0f});
    const float ppu = camera->pixelsPerUnit();
    view.world = Affine2{ppu, 0.0f, 0.0f, -ppu, origin.x, origin.y};
  }
  return view;
}

}  // namespace engine

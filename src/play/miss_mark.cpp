/*
 * Places the mark by taking the goal's world position to the screen and from there to canvas
 * units, then raising it by `lift`. Without a main camera it appears where it last was.
 */
#include "play/miss_mark.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace blobfall {

std::string MissMark::textFor(int points) { return "\u2212" + std::to_string(points); }

void MissMark::Show(engine::Vec3 world, int points) {
  if (!mark) return;
  if (label) label->setText(textFor(points));
  if (engine::Camera* camera = engine::Camera::main(scene())) {
    const engine::Vec3 screen = camera->worldToScreenPoint(world);
    const engine::Vec2 canvas =
        engine::CanvasMapping::forViewport(camera->viewportSize()).toCanvas({screen.x, screen.y});
    if (auto* rect = mark->getComponent<engine::RectTransform>()) rect->setAnchoredPosition({canvas.x, canvas.y - lift});
  }
  // Text and place are already set; switching off first makes even a visible mark start over.
  mark->setActive(false);
  mark->setActive(true);
}

}  // namespace blobfall

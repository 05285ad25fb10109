#include "engine/input/selectable.h"

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"

namespace engine {

Selectable::~Selectable() { scene().unregister(this); }

void Selectable::awake() { scene().registry<Selectable>().push_back(this); }

void Selectable::onDisable() { deselect(); }

void Selectable::select(const Finger& finger) {
  if (selected_) return;
  selected_ = true;
  fingerId_ = finger.id;
  if (onSelect) onSelect(finger);
}

void Selectable::deselect() {
  if (!selected_) return;
  selected_ = false;
  if (onDeselect) onDeselect();
}

namespace {

/// The first free selectable on the colliders under `finger`, nearest first, or nullptr.
Selectable* pick(Scene& scene, const Camera& camera, const Finger& finger) {
  const Vec3 world = camera.screenToWorldPoint({finger.screenPosition.x, finger.screenPosition.y, 0.0f});
  for (Collider2D* collider : scene.physics().overlapCircle(world.xy(), SelectionSystem::kTouchRadius)) {
    for (Selectable* s : collider->object().getComponents<Selectable>())
      if (s->isActiveAndEnabled() && !s->isSelected()) return s;
  }
  return nullptr;
}

}  // namespace

void SelectionSystem::update(Scene& scene, const Fingers& fingers) {
  // Selecting comes first, so a tap that begins and ends in one frame still selects and lets go.
  if (Camera* camera = Camera::main(scene)) {
    for (const Finger& finger : fingers.all()) {
      if (!finger.down || finger.startedOverGui) continue;
      if (Selectable* s = pick(scene, *camera, finger)) s->select(finger);
    }
  }
  for (const Finger& finger : fingers.all()) {
    if (!finger.up) continue;
    // Deselect handlers may add or remove selectables: walk a copy.
    const std::vector<Selectable*> all = scene.registry<Selectable>();
    for (Selectable* s : all)
      if (s->alive() && s->isSelected() && s->fingerId() == finger.id && s->deselectOnUp) s->deselect();
  }
}

}  // namespace engine

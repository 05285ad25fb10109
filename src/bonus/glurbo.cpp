/*
 * Turns a capsule's contact into one collected glurbo, and a finger held on the glurbo into a tap
 * report. Both go to the creator given through `SetCreator`; without one a contact still destroys
 * the glurbo, but nothing is counted.
 */
#include "bonus/glurbo.h"

#include "bonus/glurbo_creator.h"
#include "engine/core/scene.h"
#include "engine/input/fingers.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"

namespace blobfall {

void Glurbo::SetCreator(GlurboCreator& glurboCreator) { glurboCreator_ = glurboCreator; }

void Glurbo::onTriggerEnter(engine::Collider2D& other) {
  if (other.shape() != engine::ColliderShape::Capsule) return;
  if (glurboCreator_) glurboCreator_->AddCollected();
  // Destroyed at once: a second contact in the same step finds it gone.
  scene().destroy(object());
}

void Glurbo::update() {
  const engine::Fingers* fingers = scene().context().fingers;
  if (!fingers || !glurboCreator_) return;
  const engine::Camera* camera = nullptr;
  for (const engine::Finger& finger : fingers->all()) {
    if (!finger.down || finger.startedOverGui) continue;
    // Looked up for the first finger that qualifies and reused for the others.
    if (!camera && !(camera = engine::Camera::main(scene()))) return;
    const engine::Vec3 at = camera->screenToWorldPoint({finger.screenPosition.x, finger.screenPosition.y, 0.0f});
    if ((at.xy() - object().position().xy()).length() > tapRadius) continue;
    // Repeats every frame while the finger stays there, so the creator must tolerate repeated
    // calls.
    glurboCreator_->GlurboTapped();
    return;
  }
}

}  // namespace blobfall

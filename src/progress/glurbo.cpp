#include "progress/glurbo.h"

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "progress/glurbo_creator.h"

namespace blobfall {

void Glurbo::SetCreator(GlurboCreator& glurboCreator) { glurboCreator_ = glurboCreator; }

void Glurbo::onTriggerEnter(engine::Collider2D& other) {
  if (other.shape() != engine::ColliderShape::Capsule) return;
  if (glurboCreator_) glurboCreator_->AddCollected();
  // Destroyed at once: a second contact in the same step finds it gone.
  scene().destroy(object());
}

}  // namespace blobfall

#include "presentation/reset_axis_menu.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body_2d.h"

namespace blobfall {

void ResetAxisMenu::awake() {
  rb_ = object().getComponent<engine::RigidBody2D>();
  place();
}

void ResetAxisMenu::place() {
  const float x = engine::Random::range(MinXRange, MaxXRange);
  const float y = engine::Random::range(MinYRange, MaxYRange);
  object().setPosition({x, y, 0.0f});
}

void ResetAxisMenu::update() {
  if (object().position().y >= kResetBelow) return;
  place();
  if (!rb_) return;
  rb_->setVelocity({});
  // A change of the body's rotation lock stops its turning; the lock is put back at once.
  const bool locked = rb_->freezeRotation();
  rb_->setFreezeRotation(!locked);
  rb_->setFreezeRotation(locked);
}

}  // namespace blobfall

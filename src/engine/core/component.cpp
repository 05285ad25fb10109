/*
 * Reaches the scene through the owning object and reports real enable changes to it; setting the
 * same value again does nothing.
 */
#include "engine/core/component.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

Scene& Component::scene() const { return object_->scene(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  object_->refreshEnabled();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && alive() && object_ && object_->alive() && object_->activeInHierarchy();
}

}  // namespace engine

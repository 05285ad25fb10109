#include "scenes/motion_gate.h"

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "presentation/type_mark.h"

namespace blobfall {

void MotionGate::apply() {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  const bool still = prefs && prefs->getInt(kReducedMotionKey) == 1;
  for (const auto& animator : animators)
    if (animator) animator->setEnabled(!still);
}

void MotionGate::start() { apply(); }

}  // namespace blobfall

/*
 * One pass, run at start and whenever apply is called, switches every listed animator and
 * decoration to the reduced-motion setting, skipping empty handles.
 */
#include "scenes/motion_gate.h"

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "scenes/ui_window.h"

namespace blobfall {

void MotionGate::apply() {
  const bool still = window::reducedMotion(scene());
  for (const auto& animator : animators)
    if (animator) animator->setEnabled(!still);
  for (const auto& decoration : decorations)
    if (decoration) decoration->setActive(!still);
}

void MotionGate::start() { apply(); }

}  // namespace blobfall

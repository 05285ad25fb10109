#pragma once
// Steps a scene's physics outside the engine, the way the engine's frame runs a fixed step.

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace testing_support {

/// `count` fixed steps of `dt`, each as a frame runs it: components added since are started,
/// the world steps, the trigger messages go out and what was destroyed is removed.
inline void physicsSteps(engine::Scene& scene, int count, float dt) {
  for (int i = 0; i < count; ++i) {
    scene.runStart();
    scene.physics().step(dt);
    scene.deliverTriggers();
    scene.flushDestroyed();
  }
}

}  // namespace testing_support

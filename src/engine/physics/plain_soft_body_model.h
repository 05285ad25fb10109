#pragma once
// A yardstick for the physics step: soft bodies built the plain Box2D way, in a Box2D world
// of their own over a copy of a scene's scenery. Each body is a capsule carrying a ring of
// point bodies, every point tied to its rest spot on the capsule and to its neighbour by a
// zero-length Box2D distance joint (spring and stretch limit in one), nothing else: no reset
// of the ring, no drag, no frame around the step. A body that enters a trigger or falls
// below the field is dropped again from the top, so the field stays as crowded.
// In: the scene whose scenery is copied, where and how big bodies drop; out: steps.

#include <memory>

#include "engine/core/math.h"

namespace engine {

class Scene;

/// One soft body of the model, in the blob's local units (scaled by the drop size).
struct PlainSoftBodyDef {
  int points = 12;
  float pointRadius = 0.25f;  // the ring's radius is 0.5 − pointRadius
  Vec2 capsuleSize{0.5f, 0.6f};
  float capsuleDensity = 2.0f;
  float pointDensity = 1.0f;
  float frequency = 3.0f;
  float dampingRatio = 0.2f;
  float friction = 0.3f;
  float bounciness = 0.1f;
};

/// Where bodies drop: x and y ranges of the centre, the range of their size.
struct PlainDropZone {
  Vec2 x{-7.0f, 7.0f};
  Vec2 y{7.0f, 8.0f};
  Vec2 scale{1.25f, 2.5f};
  /// A body whose centre falls below this height is dropped again.
  float floor = -20.0f;
};

class PlainSoftBodyModel {
 public:
  /// Copies every static and kinematic shape of `scene`'s physics world (scenery, goals'
  /// triggers included) as static shapes of a world of the same gravity.
  PlainSoftBodyModel(Scene& scene, PlainSoftBodyDef body, PlainDropZone zone);
  ~PlainSoftBodyModel();
  PlainSoftBodyModel(const PlainSoftBodyModel&) = delete;
  PlainSoftBodyModel& operator=(const PlainSoftBodyModel&) = delete;

  /// Drops one body at a random spot of the zone (engine random source).
  void drop();
  /// One Box2D step of `dt` seconds with the engine's iteration counts, then drops again the
  /// bodies that entered a trigger or fell below the floor.
  void step(float dt);
  /// Box2D bodies in the model's world (scenery included).
  int bodyCount() const;
  /// Box2D joints in the model's world.
  int jointCount() const;
  /// Bodies dropped again so far.
  int redrops() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

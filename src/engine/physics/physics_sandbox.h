#pragma once
// Pieces for watching the physics layer work in tests: soft rings (a body carrying a ring of
// point bodies on springs, the way a jelly is built) and grids of poles to drop them on.

#include "engine/core/math.h"

namespace engine {

class Scene;
class SceneObject;

/// How a soft ring is built. Lengths in world units, frequency in hertz.
struct SoftRingDef {
  int points = 12;
  float radius = 1.0f;
  float pointRadius = 0.25f;
  float frequency = 2.0f;
  float dampingRatio = 0.0f;
  /// Stops every spring from stretching past the point radius, so the ring never turns
  /// inside out when it catches on a pole.
  bool stretchLimit = true;
};

/// Builds a soft ring centred on `position`: the root object carries the body (a rigid body
/// and a capsule), each point is a child with a rigid body, a circle and two springs (to its
/// rest spot on the body and to its neighbour). Points never collide with one another.
/// Owned by `scene`; returns the root.
SceneObject& buildSoftRing(Scene& scene, Vec2 position, const SoftRingDef& def = {});

/// Adds `columns` × `rows` static circle poles of `poleRadius`, `spacing` apart, the bottom
/// left one at `origin`; every other row is shifted by half a spacing.
void buildPoleGrid(Scene& scene, Vec2 origin, int columns, int rows, float spacing, float poleRadius);

}  // namespace engine

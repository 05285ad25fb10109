#pragma once
// Surface properties shared by colliders.

namespace engine {

/// Friction and bounciness of a collider's surface (Box2D friction and restitution).
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
};

}  // namespace engine

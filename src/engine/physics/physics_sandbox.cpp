/*
 * Assembles soft rings and pole grids from ordinary scene objects and components, leaving the
 * motion to the physics world. A ring grows point by point: each is placed, given its body and
 * circle, then sprung to the root and to the point before it. Anchors are read from where the
 * objects stand at that moment, so placing must come before tying.
 */
#include "engine/physics/physics_sandbox.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/spring_joint_2d.h"

namespace engine {

namespace {

// Ties `point` to `target`'s rigid body at the spot where it rests now, as seen in the ring.
void tie(SceneObject& point, SceneObject& target, const SceneObject& ring, const SoftRingDef& def) {
  auto& spring = point.addComponent<SpringJoint2D>();
  spring.setConnectedBody(target.getComponent<RigidBody2D>());
  // Subtracting the two positions in the ring's space gives the offset from the target. With
  // radius 1 and 12 points, point 3 tied to the root gets (0, 1); point 1 tied to point 0 gets
  // about (-0.13, 0.5).
  spring.setConnectedAnchor(ring.inverseTransformPoint(point.position().xy()) -
                            ring.inverseTransformPoint(target.position().xy()));
  spring.setFrequency(def.frequency);
  spring.setDampingRatio(def.dampingRatio);
  if (def.stretchLimit) spring.setMaxDistance(def.pointRadius);
}

}  // namespace

SceneObject& buildSoftRing(Scene& scene, Vec2 position, const SoftRingDef& def) {
  SceneObject& root = scene.createObject("SoftRing");
  root.setPosition({position.x, position.y, 0.0f});
  scene.construct([&] {
    root.addComponent<RigidBody2D>();
    root.addComponent<CapsuleCollider2D>().setSize({def.radius, def.radius * 1.4f});
    std::vector<SceneObject*> points;
    for (int i = 0; i < def.points; ++i) {
      const float angle =
          2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(def.points);
      SceneObject& point = scene.createObject("Point", &root);
      point.setLocalPosition({std::cos(angle) * def.radius, std::sin(angle) * def.radius, 0.0f});
      point.addComponent<RigidBody2D>().setFreezeRotation(true);
      point.addComponent<CircleCollider2D>().setRadius(def.pointRadius);
      tie(point, root, root, def);
      if (i > 0) tie(point, *points.back(), root, def);
      points.push_back(&point);
    }
    // Closes the loop, since the first point had no predecessor to tie to; needs at least one
    // point.
    tie(*points.front(), *points.back(), root, def);
    // ignoreCollision works both ways, so one visit per pair is enough: 66 for 12 points.
    for (std::size_t i = 0; i < points.size(); ++i)
      for (std::size_t j = i + 1; j < points.size(); ++j)
        points[i]->getComponent<CircleCollider2D>()->ignoreCollision(
            *points[j]->getComponent<CircleCollider2D>());
  });
  return root;
}

void buildPoleGrid(Scene& scene, Vec2 origin, int columns, int rows, float spacing, float poleRadius) {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // With spacing 2, even rows start at origin.x and odd rows at origin.x + 1.
      const float shift = row % 2 == 0 ? 0.0f : spacing * 0.5f;
      SceneObject& pole = scene.createObject("Pole");
      pole.setPosition({origin.x + shift + spacing * static_cast<float>(column),
                        origin.y + spacing * static_cast<float>(row), 0.0f});
      pole.addComponent<CircleCollider2D>().setRadius(poleRadius);
    }
  }
}

}  // namespace engine

/*
 * Describes how the field's pieces are put together from colliders, renderers and rules. Poles,
 * blocks and goals come as prefabs, whose build functions fill a root object they are given, while
 * addWall creates its object in the scene at once. Pictures and colliders are sized from the same
 * constants, so a change to one of these moves both. The goal is the one compound piece: its
 * trigger, walls, domes, glow, mesh, rule and bursts are spread over the root and its children.
 */
#include "scenes/field_templates.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_renderer.h"
#include "play/score_rule.h"
#include "presentation/goal_glow.h"
#include "presentation/type_mark.h"

namespace blobfall {
namespace {

using engine::Vec2;

constexpr float kBucketDepth = 1.3f;
constexpr float kBucketWall = 0.16f;
// The dome over each side wall: centred half a column step (1.5) from the goal's middle, where
// two goals of a row meet, so neighbours share one dome over the divider; it rises 0.2 above
// the walls and overhangs them, and nothing holds to it, so a blob landing there slides into
// one goal or the other. Flat wall tops held blobs for ever.
constexpr float kDomeRadius = 0.3f;
constexpr float kDomeSink = 0.1f;
// Half the goal is 1.45 wide, so a dome's centre lies 0.05 outside the wall's outer face. For
// goals 3 apart, the right dome of one and the left dome of the next fall on the same point.
constexpr float kDomeOffset = 1.5f;
constexpr int kDomeSegments = 16;
// Poles hold nothing either: with friction a blob resting on a pole's top stayed balanced.
constexpr engine::PhysicsMaterial2D kSlippery{0.0f, 0.0f};

// The bucket: two side walls and a floor as one mesh, open at the top.
engine::Mesh bucketMesh() {
  engine::Mesh mesh;
  const float w = kGoalWidth * 0.5f;
  const float h = kBucketDepth * 0.5f;
  // Appends a rectangle as four corners and two triangles. The base index is read before the
  // corners go in, so the triangles point at this rectangle's own vertices.
  auto quad = [&mesh](Vec2 min, Vec2 max) {
    const int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), {{min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}});
    mesh.uv.insert(mesh.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  // Walls fill 1.29 to 1.45 on either side and the floor fills -0.65 to -0.49. The floor runs the
  // full width and overlaps the walls in the corners, which leaves no gap.
  quad({-w, -h}, {-w + kBucketWall, h});
  quad({w - kBucketWall, -h}, {w, h});
  quad({-w, -h}, {w, -h + kBucketWall});
  for (float side : {-1.0f, 1.0f}) {
    // Each dome is a fan: a centre vertex, then 16 on the rim. The modulo closes the circle, as
    // the last triangle (i = 15) joins rim vertex 16 back to rim vertex 1.
    const int centre = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({side * kDomeOffset, h - kDomeSink, 0});
    mesh.uv.push_back({0.5f, 0.5f});
    for (int i = 0; i < kDomeSegments; ++i) {
      const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kDomeSegments;
      mesh.vertices.push_back({side * kDomeOffset + kDomeRadius * std::cos(a), h - kDomeSink + kDomeRadius * std::sin(a), 0});
      mesh.uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
      mesh.triangles.insert(mesh.triangles.end(), {centre, centre + 1 + i, centre + 1 + (i + 1) % kDomeSegments});
    }
  }
  mesh.recalculateBounds();
  return mesh;
}

// One function makes both bursts, and the flag picks each value. A hit throws 36 stars upwards
// that fall back under gravity; a miss lets 14 grey puffs out all round, slowly, which drift up
// and shrink. Order 40 draws them over the bucket (30) and the mark (31).
engine::ParticleEffect& addBurst(engine::SceneObject& goal, const char* name, bool hit) {
  engine::SceneObject& object = goal.scene().createObject(name, &goal);
  object.setLocalPosition({0.0f, 0.3f, 0.0f});
  auto& burst = object.addComponent<engine::ParticleEffect>();
  burst.sortingOrder = 40;
  burst.burstCount = hit ? 36 : 14;
  burst.direction = 90.0f;
  burst.spread = hit ? 120.0f : 360.0f;
  burst.speedMin = hit ? 3.0f : 0.6f;
  burst.speedMax = hit ? 8.0f : 2.0f;
  burst.sizeMin = hit ? 0.12f : 0.2f;
  burst.sizeMax = hit ? 0.3f : 0.45f;
  burst.shape = hit ? engine::Shape::Star : engine::Shape::Circle;
  burst.colorA = hit ? engine::Color{1.0f, 0.92f, 0.35f, 1.0f} : engine::Color{0.35f, 0.35f, 0.4f, 0.8f};
  burst.colorB = hit ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : engine::Color{0.2f, 0.2f, 0.25f, 0.6f};
  burst.gravity = hit ? Vec2{0.0f, -12.0f} : Vec2{0.0f, 1.0f};
  burst.spinMax = hit ? 360.0f : 0.0f;
  burst.shrink = !hit;
  return burst;
}

void buildGoal(engine::SceneObject& root, bool showMarks) {
  engine::Scene& scene = root.scene();
  root.setTag("Goal");
  auto& trigger = root.addComponent<engine::BoxCollider2D>();
  trigger.setTrigger(true);
  // The trigger is 2.58 by 1.14, as wide as the space between the walls. Centred on the goal it
  // reaches up to 0.57, while the walls reach 0.65, so a blob on the rim is not yet in it.
  trigger.setSize({kGoalWidth - 2.0f * kBucketWall, kBucketDepth - kBucketWall});

  for (float side : {-1.0f, 1.0f}) {
    engine::SceneObject& wall = scene.createObject(side < 0 ? "WallL" : "WallR", &root);
    // Puts the wall's centre at 1.37, so that its 0.16 width covers 1.29 to 1.45, the same strip
    // as in the mesh. The floor has no collider and is only drawn.
    wall.setLocalPosition({side * (kGoalWidth - kBucketWall) * 0.5f, 0.0f, 0.0f});
    wall.addComponent<engine::BoxCollider2D>().setSize({kBucketWall, kBucketDepth});
    engine::SceneObject& dome = scene.createObject(side < 0 ? "DomeL" : "DomeR", &root);
    dome.setLocalPosition({side * kDomeOffset, kBucketDepth * 0.5f - kDomeSink, 0.0f});
    auto& cap = dome.addComponent<engine::CircleCollider2D>();
    cap.setRadius(kDomeRadius);
    cap.setMaterial(kSlippery);
  }
  root.addComponent<GoalGlow>().sortingOrder = 1;
  // The bucket draws at 30 and the glow at 1, so whatever is sorted between them appears inside
  // the bucket, behind its walls and in front of the glow.
  engine::SceneObject& bucket = scene.createObject("Bucket", &root);
  auto& mesh = bucket.addComponent<engine::MeshRenderer>();
  mesh.mesh = bucketMesh();
  mesh.sortingOrder = 30;

  auto& rule = root.addComponent<ScoreRule>();
  // The rule is given both bursts here, so it need not look them up by name among the children.
  rule.particleSystemGoal = addBurst(root, "HitBurst", true);
  rule.particleSystemMiss = addBurst(root, "MissBurst", false);
  if (showMarks) {
    engine::SceneObject& mark = scene.createObject("Mark", &root);
    mark.setLocalPosition({0.0f, -0.15f, 0.0f});
    auto& m = mark.addComponent<TypeMark>();
    m.size = 0.55f;
    m.sortingOrder = 31;
  }
}

void buildPole(engine::SceneObject& root) {
  root.setTag("Pole");
  auto& circle = root.addComponent<engine::CircleCollider2D>();
  circle.setRadius(kPoleRadius);
  circle.setMaterial(kSlippery);
  auto& sprite = root.addComponent<engine::SpriteRenderer>();
  sprite.shape = engine::Shape::Circle;
  // The sprite's size is a diameter and the collider's a radius, hence the doubling: 0.44 across
  // for 0.22.
  sprite.size = {2.0f * kPoleRadius, 2.0f * kPoleRadius};
  sprite.color = {0.85f, 0.88f, 0.98f, 1.0f};
  sprite.sortingOrder = 2;
}

void buildBlock(engine::SceneObject& root) {
  root.setTag("Block");
  auto& box = root.addComponent<engine::BoxCollider2D>();
  box.setSize(kBlockSize);
  box.setMaterial({0.2f, 0.0f});
  auto& sprite = root.addComponent<engine::SpriteRenderer>();
  sprite.shape = engine::Shape::RoundedRect;
  sprite.size = kBlockSize;
  sprite.color = {0.62f, 0.66f, 0.82f, 1.0f};
  sprite.sortingOrder = 2;
}

}  // namespace

engine::Prefab makeGoalTemplate(bool showMarks) {
  // The flag is captured by value, so the choice is made once for the template and holds for every
  // goal built from it.
  return {"Goal", [showMarks](engine::SceneObject& root) { buildGoal(root, showMarks); }, {1.0f, 1.0f, 1.0f}};
}

engine::Prefab makePoleTemplate() { return {"Pole", buildPole, {1.0f, 1.0f, 1.0f}}; }

engine::Prefab makeBlockTemplate() { return {"Block", buildBlock, {1.0f, 1.0f, 1.0f}}; }

engine::SceneObject& addWall(engine::Scene& scene, engine::Vec2 centre, engine::Vec2 size) {
  engine::SceneObject& wall = scene.createObject("Wall");
  wall.setTag("Wall");
  wall.setPosition({centre.x, centre.y, 0.0f});
  wall.addComponent<engine::BoxCollider2D>().setSize(size);
  auto& sprite = wall.addComponent<engine::SpriteRenderer>();
  sprite.shape = engine::Shape::Square;
  sprite.size = size;
  sprite.color = {0.16f, 0.18f, 0.28f, 1.0f};
  return wall;
}

}  // namespace blobfall

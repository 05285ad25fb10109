#pragma once
// The play piece: one rigid body carrying a ring of small reference-point bodies tied to it
// and to each other by springs, with a grid mesh bent every frame to follow the points, so the
// blob wobbles when it hits something. Touching any point selects the blob: the eyes squint,
// the grab sound plays and a drag follower per point pulls the body after the finger.
// In: type and colour from the spawner; out: `passed` and the type for the goal rule.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/hash.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material_2d.h"

namespace engine {
class Animator;
class AudioSource;
class MeshRenderer;
class RigidBody2D;
class SceneObject;
struct Finger;
}  // namespace engine

namespace blobfall {

class Blob : public engine::Component {
 public:
  int width = 5;
  int height = 5;
  int referencePointsCount = 12;
  float referencePointRadius = 0.25f;
  float mappingDetail = 10.0f;
  float springDampingRatio = 0.0f;
  float springFrequency = 2.0f;
  bool hasSurfaceMaterial = false;
  engine::PhysicsMaterial2D surfaceMaterial;
  /// Set once a goal has judged this blob.
  bool passed = false;
  /// How often a goal judged this blob; anything above 1 is a fault the run summary reports.
  int timesJudged = 0;

  void setType(int type) { type_ = type; }
  int getType() const { return type_; }

  /// Select callback of every reference point's selectable.
  void OnSelect(const engine::Finger& finger);
  /// Deselect callback of every reference point's selectable.
  void OnDeselect();

  void awake() override;
  void start() override;
  void update() override;
  ~Blob() override;

  /// Rest position of point `i` in the blob's local space.
  engine::Vec3 restPosition(int i) const;
  const std::vector<engine::Handle<engine::SceneObject>>& referencePoints() const { return referencePoints_; }
  const std::vector<engine::Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  const std::vector<float>& weights() const { return weights_; }
  int vertexCount() const { return vertexCount_; }
  /// The world position of `obj` in this blob's local space.
  engine::Vec3 LocalPosition(const engine::SceneObject& obj) const;
  bool ShouldReset() const;
  void ResetReferencePoints();

 private:
  void CreateReferencePoints();
  void CreateMesh();
  void MapVerticesToReferencePoints();
  void AttachWithSpringJoint(engine::SceneObject& referencePoint, engine::SceneObject& connected);
  void IgnoreCollisionsBetweenReferencePoints();
  /// Lists, per vertex, the points that move it noticeably, with their shares.
  void MapInfluences();
  void UpdateVertexPositions();
  /// Whether every reference point is still there; reports the first one found gone.
  bool PointsIntact();

  engine::Handle<engine::Animator> eyeAnimator_;
  int squintHash_ = engine::nameHash("Squint");
  int blinkHash_ = engine::nameHash("Blink");
  int type_ = 0;
  engine::Handle<engine::AudioSource> grabSound_;
  engine::Handle<engine::RigidBody2D> body_;
  engine::Handle<engine::MeshRenderer> renderer_;
  std::vector<engine::Handle<engine::SceneObject>> referencePoints_;
  bool pointLost_ = false;
  int collisionGroup_ = 0;  // the points' and the capsule's, so they never meet
  int vertexCount_ = 0;
  std::vector<engine::Vec3> vertices_;
  std::vector<int> triangles_;
  std::vector<engine::Vec2> uv_;
  std::vector<engine::Vec3> offsets_;  // [vertex * N + point]
  std::vector<float> weights_;         // [vertex * N + point]
  struct Influence {
    int point = 0;
    float weight = 0.0f;
  };
  static constexpr float kMinInfluence = 1e-4f;
  std::vector<Influence> influences_;  // vertex v's are [influenceStart_[v], influenceStart_[v + 1])
  std::vector<int> influenceStart_;
  std::vector<engine::Vec3> weightedOffsets_;  // per vertex, Σ over its influences of share × offset
  std::vector<engine::Vec3> restPositions_;
  std::vector<engine::Vec3> points_;    // this frame's point positions, kept to spare allocations
  std::vector<engine::Vec3> deformed_;
};

}  // namespace blobfall

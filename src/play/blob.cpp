#include "play/blob.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/input/selectable.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/spring_joint_2d.h"
#include "engine/render/mesh_renderer.h"
#include "play/drag_follower.h"

namespace blobfall {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

Vec3 Blob::restPosition(int i) const {
  const float r = 0.5f - referencePointRadius;
  const float phi = (360.0f / static_cast<float>(referencePointsCount)) * static_cast<float>(i - 1) * engine::kDegToRad;
  return {r * std::sin(phi), r * std::cos(phi), 0.0f};
}

Vec3 Blob::LocalPosition(const SceneObject& obj) const {
  // The reference points are our children: their local position already is the answer.
  if (obj.parent() == &object()) return obj.localPosition();
  const Vec3 world = obj.position();
  const Vec2 local = object().inverseTransformPoint(world.xy());
  return {local.x, local.y, world.z - object().position().z};
}

void Blob::awake() { scene().registry<Blob>().push_back(this); }

Blob::~Blob() {
  scene().unregister(this);
  scene().physics().releaseCollisionGroup(collisionGroup_);
}

void Blob::start() {
  CreateReferencePoints();
  CreateMesh();
  MapVerticesToReferencePoints();
  eyeAnimator_ = object().getComponent<engine::Animator>();
  grabSound_ = object().getComponent<engine::AudioSource>();
}

void Blob::update() {
  if (!PointsIntact()) return;
  UpdateVertexPositions();
  if (ShouldReset()) ResetReferencePoints();
}

bool Blob::PointsIntact() {
  // The points go only with their blob. One removed alone leaves the mesh a point short: the
  // blob keeps its last shape from then on, and the fault is told once.
  if (pointLost_) return false;
  for (const auto& point : referencePoints_)
    if (!engine::required(point, "a reference point removed apart from its blob")) {
      pointLost_ = true;
      return false;
    }
  return true;
}

void Blob::CreateReferencePoints() {
  body_ = object().getComponent<engine::RigidBody2D>();
  const int n = referencePointsCount;
  const Vec3 scale = object().localScale();
  referencePoints_.assign(n, {});
  restPositions_.resize(n);
  for (int i = 0; i < n; ++i) restPositions_[i] = restPosition(i);
  for (int i = 0; i < n; ++i) {
    SceneObject& point = scene().createObject("ReferencePoint " + std::to_string(i), &object());
    point.setTag(object().tag());
    point.setLocalPosition(restPositions_[i]);
    // Points stay unscaled in the world, so the collider radius below is in world units.
    const Vec3 lossy = object().lossyScale();
    point.setLocalScale({lossy.x != 0.0f ? 1.0f / lossy.x : 1.0f, lossy.y != 0.0f ? 1.0f / lossy.y : 1.0f, 1.0f});
    referencePoints_[i] = point;

    auto& rb = point.addComponent<engine::RigidBody2D>();
    rb.setFreezeRotation(true);
    if (body_) rb.setCollisionDetection(body_->collisionDetection());

    auto& collider = point.addComponent<engine::CircleCollider2D>();
    collider.setRadius(referencePointRadius * scale.x);
    if (hasSurfaceMaterial) collider.setMaterial(surfaceMaterial);

    AttachWithSpringJoint(point, object());
    if (i > 0) AttachWithSpringJoint(point, *referencePoints_[i - 1]);

    auto& selectable = point.addComponent<engine::Selectable>();
    selectable.deselectOnUp = true;
    selectable.onSelect = [this](const engine::Finger& finger) { OnSelect(finger); };
    selectable.onDeselect = [this] { OnDeselect(); };

    object().addComponent<DragFollower>().selectable = selectable;
  }
  AttachWithSpringJoint(*referencePoints_[0], *referencePoints_[n - 1]);
  IgnoreCollisionsBetweenReferencePoints();
}

void Blob::AttachWithSpringJoint(SceneObject& referencePoint, SceneObject& connected) {
  auto& joint = referencePoint.addComponent<engine::SpringJoint2D>();
  joint.setConnectedBody(connected.getComponent<engine::RigidBody2D>());
  // The connected anchor sits where this point is now, in the connected object's own space:
  // for the body that is the point's rest spot, between points their rest spacing.
  const Vec2 world = object().transformPoint(LocalPosition(referencePoint).xy());
  joint.setConnectedAnchor(connected.inverseTransformPoint(world));
  joint.setAnchor({0.0f, 0.0f});
  joint.setDistance(0.0f);
  joint.setDampingRatio(springDampingRatio);
  joint.setFrequency(springFrequency);
  // A stretch limit of one point radius keeps the ring from turning inside out when a
  // dragged blob catches on a pole or many blobs crowd.
  joint.setMaxDistance(referencePointRadius * object().localScale().x);
}

void Blob::IgnoreCollisionsBetweenReferencePoints() {
  // One collision group for the points and the body's capsule: the capsule sits inside the
  // ring, and letting it push the points would stiffen the jelly. Box2D drops a grouped pair
  // as soon as it finds it, where pairwise ignoring asked us about every pair it found.
  collisionGroup_ = scene().physics().newCollisionGroup();
  for (const auto& point : referencePoints_) point->getComponent<engine::Collider2D>()->setCollisionGroup(collisionGroup_);
  if (auto* capsule = object().getComponent<engine::CapsuleCollider2D>()) capsule->setCollisionGroup(collisionGroup_);
}

void Blob::CreateMesh() {
  const int w = width;
  const int h = height;
  vertexCount_ = (w + 1) * (h + 1);
  vertices_.assign(vertexCount_, {});
  uv_.assign(vertexCount_, {});
  triangles_.assign(w * h * 6, 0);
  for (int y = 0; y <= h; ++y) {
    for (int x = 0; x <= w; ++x) {
      const int v = x + y * (w + 1);
      const float fx = static_cast<float>(x) / static_cast<float>(w);
      const float fy = static_cast<float>(y) / static_cast<float>(h);
      vertices_[v] = {fx - 0.5f, fy - 0.5f, 0.0f};
      uv_[v] = {fx, fy};
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int v = x + y * (w + 1);
      const int t = 6 * (x + y * w);
      const int cell[6] = {v, v + w + 1, v + w + 2, v, v + w + 2, v + 1};
      for (int k = 0; k < 6; ++k) triangles_[t + k] = cell[k];
    }
  }
  renderer_ = object().getComponent<engine::MeshRenderer>();
  if (engine::MeshRenderer* renderer = renderer_.get()) {
    renderer->mesh.vertices = vertices_;
    renderer->mesh.uv = uv_;
    renderer->mesh.triangles = triangles_;
    renderer->mesh.recalculateBounds();
  }
}

void Blob::MapVerticesToReferencePoints() {
  const int n = static_cast<int>(referencePoints_.size());
  offsets_.assign(static_cast<std::size_t>(vertexCount_) * n, {});
  weights_.assign(static_cast<std::size_t>(vertexCount_) * n, 0.0f);
  for (int v = 0; v < vertexCount_; ++v) {
    float sum = 0.0f;
    int exact = -1;  // a point whose raw weight is not finite: the vertex follows it alone
    for (int j = 0; j < n; ++j) {
      const Vec3 offset = vertices_[v] - LocalPosition(*referencePoints_[j]);
      offsets_[v * n + j] = offset;
      const float raw = 1.0f / std::pow(offset.length(), mappingDetail);
      if (!std::isfinite(raw) && exact < 0) exact = j;
      weights_[v * n + j] = raw;
      sum += raw;
    }
    for (int j = 0; j < n; ++j) {
      float& weight = weights_[v * n + j];
      weight = exact >= 0 ? (j == exact ? 1.0f : 0.0f) : weight / sum;
    }
  }
  MapInfluences();
}

void Blob::MapInfluences() {
  // With the high exponent a vertex hangs on its few nearest points; the far ones move it by
  // less than a ten-thousandth of their motion, so the frame's update leaves them out and
  // shares their part among the rest, which keeps the grid exact with every point at rest.
  const int n = static_cast<int>(referencePoints_.size());
  influences_.clear();
  influenceStart_.assign(vertexCount_ + 1, 0);
  weightedOffsets_.assign(vertexCount_, {});
  for (int v = 0; v < vertexCount_; ++v) {
    const float* w = &weights_[static_cast<std::size_t>(v) * n];
    float kept = 0.0f;
    for (int j = 0; j < n; ++j)
      if (w[j] >= kMinInfluence) kept += w[j];
    Vec3 weighted{};
    for (int j = 0; j < n; ++j) {
      if (w[j] < kMinInfluence) continue;
      const float share = w[j] / kept;
      influences_.push_back({j, share});
      weighted += offsets_[v * n + j] * share;
    }
    weightedOffsets_[v] = weighted;
    influenceStart_[v + 1] = static_cast<int>(influences_.size());
  }
}

void Blob::UpdateVertexPositions() {
  const int n = static_cast<int>(referencePoints_.size());
  if (n == 0) return;
  points_.resize(n);
  for (int j = 0; j < n; ++j) points_[j] = LocalPosition(*referencePoints_[j]);
  deformed_.resize(vertexCount_);
  // Σ w·(point + offset) is Σ w·point plus a sum fixed at the mapping.
  for (int v = 0; v < vertexCount_; ++v) {
    Vec3 p = weightedOffsets_[v];
    for (int k = influenceStart_[v]; k < influenceStart_[v + 1]; ++k) p += points_[influences_[k].point] * influences_[k].weight;
    deformed_[v] = p;
  }
  if (engine::MeshRenderer* renderer = renderer_.get()) {
    renderer->mesh.vertices = deformed_;
    renderer->mesh.recalculateBounds();
  }
}

bool Blob::ShouldReset() const {
  for (int i = 0; i < static_cast<int>(referencePoints_.size()); ++i) {
    const Vec3 rest = restPositions_[i];
    const Vec3 local = LocalPosition(*referencePoints_[i]);
    if (std::abs(std::abs(rest.x) - std::abs(local.x)) > 0.1f || std::abs(std::abs(rest.y) - std::abs(local.y)) > 0.1f)
      return true;
  }
  return false;
}

void Blob::ResetReferencePoints() {
  // Moving a point teleports its body, which costs the physics world a search for new
  // contacts: a point already on its rest spot stays as it is.
  for (int i = 0; i < static_cast<int>(referencePoints_.size()); ++i) {
    SceneObject& point = *referencePoints_[i];
    if (point.localPosition() != restPositions_[i]) point.setLocalPosition(restPositions_[i]);
  }
}

void Blob::OnSelect(const engine::Finger& /*finger*/) {
  if (grabSound_) grabSound_->play();
  if (eyeAnimator_) {
    eyeAnimator_->resetTrigger(blinkHash_);
    eyeAnimator_->setTrigger(squintHash_);
  }
}

void Blob::OnDeselect() {
  if (!eyeAnimator_) return;
  eyeAnimator_->resetTrigger(squintHash_);
  eyeAnimator_->setTrigger(blinkHash_);
}

}  // namespace blobfall

#pragma once
// A spring between this object's body and a connected body: Hooke and damping forces from
// the spring's frequency (Hz) and damping ratio on the pair's reduced mass, applied before
// every physics step, so the two mean what they say; a stretch limit stops the spring from
// growing past `maxDistance` within the step.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class RigidBody2D;
struct SpringStep;

class SpringJoint2D : public Component {
 public:
  ~SpringJoint2D() override;

  /// The other body (required); a joint without one does nothing.
  RigidBody2D* connectedBody() const { return connected_.get(); }
  void setConnectedBody(RigidBody2D* body);
  /// Anchor on this body, in this object's local space.
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 anchor) { anchor_ = anchor; }
  /// Anchor on the connected body, in the connected object's local space.
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vec2 anchor) { connectedAnchor_ = anchor; }
  /// Rest distance between the two anchors, world units.
  float distance() const { return distance_; }
  void setDistance(float distance) { distance_ = distance; }
  /// Oscillations per second of the pair about the rest distance; 0: no spring.
  float frequency() const { return frequency_; }
  void setFrequency(float hz) { frequency_ = hz; }
  /// 0: undamped, 1: critically damped (settles without overshoot).
  float dampingRatio() const { return dampingRatio_; }
  void setDampingRatio(float ratio) { dampingRatio_ = ratio; }
  /// Longest the anchors may be apart (world units); 0 or less: no limit.
  float maxDistance() const { return maxDistance_; }
  void setMaxDistance(float distance) { maxDistance_ = distance; }

  void awake() override;
  void onDisable() override;
  void onEnable() override;

  /// Applies the spring's force for one step of `dt` seconds and notes in `step` the two
  /// bodies and where the anchors are, for the passes below (called by the world).
  void applySpringForce(float dt, SpringStep& step);
  /// Takes out the part of the pair's motion that would stretch the spring past
  /// `maxDistance` by the end of a step of `dt` seconds (called by the world after every
  /// spring's force is applied, so the forces of the step are part of the motion).
  void applyStretchLimit(float dt, const SpringStep& step) const;
  /// Moves a pair that the step's contacts pulled past `maxDistance` back to it (called by
  /// the world after the step).
  void holdStretchLimit(const SpringStep& step) const;
  /// Current distance between the two anchors in world units.
  float currentDistance() const;

 private:
  /// The rigid body on this joint's own object, looked up once.
  RigidBody2D* ownBody();
  RigidBody2D* body_ = nullptr;
  bool simulated_ = false;  // between onEnable and onDisable
  Handle<RigidBody2D> connected_;
  Vec2 anchor_{};
  Vec2 connectedAnchor_{};
  float distance_ = 0.0f;
  float frequency_ = 2.0f;
  float dampingRatio_ = 0.0f;
  float maxDistance_ = 0.0f;
};

}  // namespace engine

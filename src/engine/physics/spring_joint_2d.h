#pragma once
// A spring between this object's body and a connected body: Hooke and damping forces from
// the spring's frequency (Hz) and damping ratio on the pair's reduced mass, applied before
// every physics step, so the two mean what they say; a stretch limit stops the spring from
// ever growing past `maxDistance`.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class RigidBody2D;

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
  void setMaxDistance(float distance);

  void awake() override;
  void onDisable() override;
  void onEnable() override;

  /// Applies the spring's force for one step of `dt` seconds (called by the world).
  void applySpringForce(float dt);
  /// Current distance between the two anchors in world units.
  float currentDistance() const;
  /// Forgets the stretch limit's backend joint: the world calls it when it drops the joint
  /// together with one of its bodies.
  void forgetLimitJoint() { limitJoint_ = nullptr; }

 private:
  void updateLimit();
  void dropLimit();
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
  void* limitJoint_ = nullptr;  // the backend's rope joint for the stretch limit
};

}  // namespace engine

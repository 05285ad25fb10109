#pragma once
// Base of every piece of behaviour: a component lives on one scene object, which owns it,
// and receives the engine's handlers in the frame order of the scene.

#include "engine/core/handle.h"

namespace engine {

class SceneObject;
class Scene;
class Collider2D;

/// A behaviour attached to a scene object. Created by `SceneObject::addComponent`.
class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override = default;

  /// The object this component lives on; valid for the component's whole life.
  SceneObject& object() const { return *object_; }
  Scene& scene() const;

  /// Whether this component takes part in the frame (objects also need to be active).
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Enabled, on an object active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  /// Once, right after the object (or this component) was built.
  virtual void awake() {}
  /// When the component becomes active and enabled.
  virtual void onEnable() {}
  /// When it stops being active and enabled (also before destruction).
  virtual void onDisable() {}
  /// Once, before the first `update`.
  virtual void start() {}
  /// Every frame.
  virtual void update() { skipped_ |= kSkipsUpdate; }
  /// Every physics step of 0.02 s of scaled time, before the step.
  virtual void fixedUpdate() { skipped_ |= kSkipsFixedUpdate; }
  /// Every frame after `update`, routines and animators.
  virtual void lateUpdate() { skipped_ |= kSkipsLateUpdate; }
  /// A trigger contact began on one of this object's colliders; `other` is the entering collider.
  virtual void onTriggerEnter(Collider2D& /*other*/) {}
  /// The app lost (true) or regained (false) the foreground.
  virtual void onApplicationPause(bool /*paused*/) {}
  /// Right before the component is removed.
  virtual void onDestroy() {}

 private:
  friend class SceneObject;
  friend class Scene;
  // The per-frame handlers this component leaves as they are: the first call of such a handler
  // sets its bit, and the scene calls it no more. Most components (bodies, colliders, springs,
  // renderers) override none of them.
  static constexpr unsigned kSkipsUpdate = 1u;
  static constexpr unsigned kSkipsFixedUpdate = 2u;
  static constexpr unsigned kSkipsLateUpdate = 4u;
  unsigned skipped_ = 0;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // the last enable state delivered (onEnable/onDisable pairs)
};

}  // namespace engine

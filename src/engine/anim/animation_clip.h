#pragma once
// Animation clips: linear curves over properties of an object and its children, plus
// events at given times that call the game's public operations.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// The property a curve drives.
enum class AnimProperty {
  LocalPositionX, LocalPositionY, LocalScaleX, LocalScaleY, LocalRotation,
  /// The alpha of the target's sprite, text or image colour.
  Alpha,
  /// Shown when the value is ≥ 0.5, hidden below.
  Active,
};

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

/// A piecewise linear curve; before the first key it holds the first value, after the last
/// key exactly the last value (bit for bit).
struct AnimationCurve {
  std::vector<Keyframe> keys;
  float evaluate(float time) const;
  static AnimationCurve linear(float t0, float v0, float t1, float v1);
};

/// One curve bound to a property of the object at `path` ("" = the animated object itself,
/// otherwise a descendant's name).
struct CurveBinding {
  std::string path;
  AnimProperty property = AnimProperty::LocalPositionX;
  AnimationCurve curve;
};

/// An event at `time` seconds of the clip.
struct AnimationEvent {
  float time = 0.0f;
  std::function<void()> call;
};

class AnimationClip {
 public:
  std::string name;
  bool loop = false;
  std::vector<CurveBinding> curves;
  std::vector<AnimationEvent> events;

  /// Adds a curve (the builder form used at run time).
  void setCurve(std::string path, AnimProperty property, AnimationCurve curve);
  void addEvent(float time, std::function<void()> call);
  /// End time: the last key or event.
  float length() const;
  /// Writes every curve's value at `time` into `root` and its descendants.
  void sample(SceneObject& root, float time) const;
  /// Calls the events with from < time ≤ to (from < 0 includes events at time 0).
  void fireEvents(float from, float to) const;
};

}  // namespace engine

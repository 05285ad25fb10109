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

/// One key of a curve: `value` at `time` seconds.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

/// A piecewise linear curve; before the first key it holds the first value, after the last
/// key exactly the last value (bit for bit).
struct AnimationCurve {
  /// Keys in time order.
  std::vector<Keyframe> keys;
  /// The value at `time` seconds (0 for a curve without keys).
  float evaluate(float time) const;
  /// A straight line from `v0` at `t0` to `v1` at `t1` seconds.
  static AnimationCurve linear(float t0, float v0, float t1, float v1);
};

/// One curve bound to a property of the object at `path` ("" = the animated object itself,
/// otherwise a descendant's name).
struct CurveBinding {
  /// "" for the animated object, else descendant names joined by '/'.
  std::string path;
  AnimProperty property = AnimProperty::LocalPositionX;
  AnimationCurve curve;
};

/// An event at `time` seconds of the clip: `call` runs once when playback passes it.
struct AnimationEvent {
  /// Seconds from the clip's start.
  float time = 0.0f;
  /// The game operation to call; empty does nothing.
  std::function<void()> call;
};

/// Curves and events over one timeline; shared (by pointer) by the players that run it.
class AnimationClip {
 public:
  /// For logs and lookups; the player's own name for a clip is given in `addClip`.
  std::string name;
  /// Starts over at its end instead of stopping.
  bool loop = false;
  /// The driven properties; `setCurve` keeps one per path and property.
  std::vector<CurveBinding> curves;
  /// In time order (`addEvent` keeps them so).
  std::vector<AnimationEvent> events;

  /// Adds a curve, replacing one on the same path and property (the builder form used at
  /// run time); its keys are sorted by time.
  void setCurve(std::string path, AnimProperty property, AnimationCurve curve);
  /// Adds an event at `time` seconds, after any others at the same time.
  void addEvent(float time, std::function<void()> call);
  /// End time: the last key or event.
  float length() const;
  /// Writes every curve's value at `time` into `root` and its descendants (paths may name
  /// nested descendants as "a/b"; a missing one is skipped).
  void sample(SceneObject& root, float time) const;
  /// Calls the events with from < time ≤ to (from < 0 includes events at time 0).
  void fireEvents(float from, float to) const;
  /// The same, stopping as soon as `keepGoing` turns false after an event.
  void fireEvents(float from, float to, const std::function<bool()>& keepGoing) const;
};

}  // namespace engine

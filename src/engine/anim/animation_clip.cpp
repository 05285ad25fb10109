/*
 * Turns a clip's curves and events into writes on a scene object and calls into the game. Sampling
 * finds each curve's target below the root, evaluates the curve and writes the value through the
 * property's setter. Evaluation and length rely on the key order that setCurve establishes. Events
 * fire separately, over a time range the caller chooses.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/anim/tintable.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

/// The object at a '/'-separated path of descendant names below `root` ("" = root).
SceneObject* resolve(SceneObject& root, const std::string& path) {
  SceneObject* at = &root;
  std::size_t begin = 0;
  while (at && begin < path.size()) {
    // Without a further '/' find returns npos, which min turns into the path's end. For "a/b" the
    // parts are [0, 1) and [2, 3); begin is then 4 and the loop ends.
    const std::size_t end = std::min(path.find('/', begin), path.size());
    at = at->findChild(path.substr(begin, end - begin));
    begin = end + 1;
  }
  return at;
}

void setAlpha(SceneObject& target, float alpha) {
  for (const auto& component : target.components()) {
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(component.get())) {
      sprite->color.a = alpha;
    } else if (auto* tintable = dynamic_cast<Tintable*>(component.get())) {
      Color c = tintable->tint();
      c.a = alpha;
      tintable->setTint(c);
    }
  }
}

void apply(SceneObject& target, AnimProperty property, float value) {
  // Starts from the current vectors and changes one axis, so X and Y curves on one target combine
  // instead of overwriting each other.
  Vec3 p = target.localPosition();
  Vec3 s = target.localScale();
  switch (property) {
    case AnimProperty::LocalPositionX: p.x = value; target.setLocalPosition(p); break;
    case AnimProperty::LocalPositionY: p.y = value; target.setLocalPosition(p); break;
    case AnimProperty::LocalScaleX: s.x = value; target.setLocalScale(s); break;
    case AnimProperty::LocalScaleY: s.y = value; target.setLocalScale(s); break;
    case AnimProperty::LocalRotation: target.setLocalRotation(value); break;
    case AnimProperty::Alpha: setAlpha(target, value); break;
    case AnimProperty::Active: target.setActive(value >= 0.5f); break;
  }
}

}  // namespace

float AnimationCurve::evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (!(time > keys.front().time)) return keys.front().value;  // NaN holds the start too
  // At or past the last key the value is the key's own, never an interpolation towards it.
  if (time >= keys.back().time) return keys.back().value;
  // Both ends are handled above, so with sorted keys a.time <= time < b.time holds and the
  // division below is never by zero. Keys (1, 10) and (3, 20) at 1.5 give f = 0.25 and the value
  // 12.5.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float f = (time - a.time) / (b.time - a.time);
  return a.value + (b.value - a.value) * f;
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{{t0, v0}, {t1, v1}}};
}

void AnimationClip::setCurve(std::string path, AnimProperty property, AnimationCurve curve) {
  // Keys of equal time keep the order given: inside a curve such a pair makes a jump, and the
  // later key wins at that time.
  std::stable_sort(curve.keys.begin(), curve.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  for (CurveBinding& binding : curves) {
    if (binding.path == path && binding.property == property) {
      binding.curve = std::move(curve);
      return;
    }
  }
  curves.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::addEvent(float time, std::function<void()> call) {
  // Kept in time order so one advance fires them in the order they happen.
  const auto at = std::upper_bound(events.begin(), events.end(), time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(at, {time, std::move(call)});
}

float AnimationClip::length() const {
  float end = 0.0f;
  for (const CurveBinding& binding : curves)
    if (!binding.curve.keys.empty()) end = std::max(end, binding.curve.keys.back().time);
  for (const AnimationEvent& event : events) end = std::max(end, event.time);
  return end;
}

void AnimationClip::sample(SceneObject& root, float time) const {
  for (const CurveBinding& binding : curves) {
    // An empty curve evaluates to 0, which would flatten a scale or hide the target, so it writes
    // nothing.
    if (binding.curve.keys.empty()) continue;
    if (SceneObject* target = resolve(root, binding.path))
      apply(*target, binding.property, binding.curve.evaluate(time));
  }
}

void AnimationClip::fireEvents(float from, float to) const { fireEvents(from, to, [] { return true; }); }

void AnimationClip::fireEvents(float from, float to, const std::function<bool()>& keepGoing) const {
  for (const AnimationEvent& event : events) {
    // Open below and closed above: back-to-back calls for (0, 0.5] and (0.5, 1] fire an event at
    // 0.5 once.
    if (event.time <= from || event.time > to || !event.call) continue;
    event.call();
    if (!keepGoing()) return;
  }
}

}  // namespace engine

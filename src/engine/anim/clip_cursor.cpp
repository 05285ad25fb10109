#include "engine/anim/clip_cursor.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_clip.h"

namespace engine {

std::optional<float> ClipCursor::advance(const AnimationClip& clip, SceneObject& root, float dt) {
  const float length = clip.length();
  const float start = time_;
  // Events fire for times in (from, to]; a fresh start opens the range below 0.
  const float from = fresh_ ? -1.0f : time_;
  const float to = start + std::max(0.0f, dt);
  fresh_ = false;
  const int restarts = restarts_;
  // An event may restart this cursor (or its owner may switch clips): the rest is void then.
  const auto fire = [&](float a, float b) {
    clip.fireEvents(a, b, [&] { return restarts_ == restarts; });
  };

  if (!clip.loop || length <= 0.0f) {
    time_ = std::min(to, length);
    clip.sample(root, time_);
    fire(from, to);
    if (to < length || clip.loop) return std::nullopt;
    return to - length;
  }

  if (to < length) {
    time_ = to;
    clip.sample(root, time_);
    fire(from, to);
  } else if (to - start < length) {
    // One wrap: the rest of this cycle, then the start of the next.
    const float wrapped = to - length;
    time_ = wrapped;
    clip.sample(root, wrapped);
    fire(from, length);
    fire(-1.0f, wrapped);
  } else {
    // A step over a whole cycle or more: every event once, in the order they come up.
    time_ = std::fmod(to, length);
    clip.sample(root, time_);
    fire(from, length);
    fire(-1.0f, from);
  }
  return std::nullopt;
}

}  // namespace engine

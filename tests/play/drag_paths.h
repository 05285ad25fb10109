#pragma once
// Finger paths for the drag tests, traced the way a player's finger goes: key points in pixels
// of the 540×960 view, followed in straight lines. The finger goes down at the first key and
// lifts at the last. Drawn for a camera of orthographic size 8 (60 px per world unit, the view's
// centre at the origin) with a pole at (0, −2), which is (270, 600) on screen.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace blobfall::drag_paths {

struct Key {
  float time = 0.0f;  // seconds after the finger went down
  engine::Vec2 at{};
  /// The stretch that ends at this key is too fast for the blob to stay under the finger.
  bool fast = false;
};

struct FingerPath {
  std::string name;
  std::vector<Key> keys;

  float end() const { return keys.back().time; }
  /// The stretch under way at `t` (the one ending at the first key after it).
  const Key& stretchAt(float t) const {
    for (const Key& key : keys)
      if (t < key.time) return key;
    return keys.back();
  }
  engine::Vec2 at(float t) const {
    if (t <= keys.front().time) return keys.front().at;
    for (std::size_t i = 1; i < keys.size(); ++i) {
      if (t > keys[i].time) continue;
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      return a.at + (b.at - a.at) * ((t - a.time) / (b.time - a.time));
    }
    return keys.back().at;
  }
  /// The finger's velocity as it lifts, pixels per second.
  engine::Vec2 liftVelocity() const {
    const Key& a = keys[keys.size() - 2];
    const Key& b = keys.back();
    return (b.at - a.at) / (b.time - a.time);
  }
};

// Down and to the right at about 500 px/s, then held still.
inline FingerPath straight() { return {"straight", {{0.0f, {150, 282}}, {0.6f, {400, 440}}, {1.2f, {400, 440}}}}; }

// Straight down onto the pole, which catches the blob; then off to the side, where it slides
// free; then held.
inline FingerPath aroundPole() {
  return {"around_pole", {{0.0f, {270, 240}}, {0.9f, {270, 760}}, {1.4f, {450, 760}}, {2.0f, {450, 760}}}};
}

// A lead-in, then once round a circle of 140 px in 2.4 s (about 370 px/s), then held.
inline FingerPath circle() {
  FingerPath path{"circle", {{0.0f, {270, 282}}, {0.3f, {270, 140}}}};
  constexpr int kKeys = 24;
  for (int i = 1; i <= kKeys; ++i) {
    const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kKeys;
    path.keys.push_back({0.3f + 2.4f * static_cast<float>(i) / kKeys, {270 + 140 * std::sin(a), 280 - 140 * std::cos(a)}});
  }
  path.keys.push_back({3.0f, path.keys.back().at});
  return path;
}

// A slow start, then a throw up and to the right at about 1650 px/s, let go while moving.
inline FingerPath fling() {
  return {"fling", {{0.0f, {150, 282}}, {0.2f, {200, 330}}, {0.4f, {480, 150}, true}}};
}

// Moves with rests between: the rests are where a still mouse lets go of a blob it should hold.
// The middle move is the quick 470 px sweep up and to the left of play-testing (940 px/s).
inline FingerPath withPauses() {
  return {"with_pauses",
          {{0.0f, {150, 282}},
           {0.6f, {420, 420}},
           {1.0f, {420, 420}},
           {1.5f, {88, 88}, true},
           {2.0f, {88, 88}},
           {2.5f, {200, 300}},
           {3.0f, {200, 300}}}};
}

inline std::vector<FingerPath> all() { return {straight(), aroundPole(), circle(), fling(), withPauses()}; }

// Ways out of a wedge, drawn from a grab at (0, 0): straight up, and up to either side, each
// 120 px in 0.4 s and then held, as a player pulls a stuck blob back to open field.
inline std::vector<FingerPath> outOfAWedge() {
  return {{"up", {{0.0f, {0, 0}}, {0.4f, {0, -120}}, {1.0f, {0, -120}}}},
          {"up_left", {{0.0f, {0, 0}}, {0.4f, {-85, -85}}, {1.0f, {-85, -85}}}},
          {"up_right", {{0.0f, {0, 0}}, {0.4f, {85, -85}}, {1.0f, {85, -85}}}}};
}

}  // namespace blobfall::drag_paths

#include "scenes/pole_group_motion.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/hash.h"

namespace blobfall {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimProperty;

constexpr int kKeysPerLoop = 96;  // dense enough that the straight pieces read as a curve
constexpr float kTwoPi = 6.28318530718f;

std::shared_ptr<AnimationClip> restClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Rest";
  clip->setCurve("", AnimProperty::LocalPositionX, {{{0.0f, 0.0f}}});
  clip->setCurve("", AnimProperty::LocalPositionY, {{{0.0f, 0.0f}}});
  return clip;
}

// A sideways sine with a bob at twice its rate: a flat figure of eight that starts and ends at rest.
std::shared_ptr<AnimationClip> swayClip(const GroupSway& sway) {
  AnimationCurve x;
  AnimationCurve y;
  for (int i = 0; i <= kKeysPerLoop; ++i) {
    const float phase = static_cast<float>(i) / static_cast<float>(kKeysPerLoop);
    const float t = phase * sway.period;
    const bool end = i == kKeysPerLoop;  // the loop closes exactly at rest
    x.keys.push_back({t, end ? 0.0f : sway.reach * std::sin(kTwoPi * phase)});
    y.keys.push_back({t, end ? 0.0f : sway.bob * std::sin(2.0f * kTwoPi * phase)});
  }
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Sway";
  clip->loop = true;
  clip->setCurve("", AnimProperty::LocalPositionX, std::move(x));
  clip->setCurve("", AnimProperty::LocalPositionY, std::move(y));
  return clip;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> poleGroupMotion(const GroupSway& sway) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Rest", restClip(), "", {}}, {"Sway", swayClip(sway), "", {}}};
  const int move = engine::nameHash("MoveObj");
  controller->transitions = {{"Rest", move, "Sway"}, {"Sway", move, "Rest"}};
  return controller;
}

}  // namespace blobfall

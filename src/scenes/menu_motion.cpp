#include "scenes/menu_motion.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "scenes/motion_gate.h"

namespace blobfall::menu {
namespace {

using engine::AnimProperty;
using engine::AnimationCurve;

void run(engine::SceneObject& object, std::vector<engine::AnimatorState> states, MotionGate& gate) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = std::move(states);
  auto& animator = object.addComponent<engine::Animator>();
  animator.updateMode = engine::AnimatorUpdateMode::Unscaled;
  animator.setController(controller);
  gate.animators.emplace_back(animator);
}

// The breath of the title and the play button moves their edges by a fraction of a pixel a
// frame, and each move redraws their whole area over the glows behind them; in steps, the
// area is drawn again only when the picture moves by about a pixel.
constexpr float kBreathStepsPerSecond = 6.0f;

// `smooth` over `seconds`, held at each step's starting value for the step.
AnimationCurve stepped(const AnimationCurve& smooth, float seconds, float stepsPerSecond) {
  const int steps = std::max(1, static_cast<int>(std::lround(seconds * stepsPerSecond)));
  AnimationCurve held;
  for (int i = 0; i < steps; ++i) {
    const float from = seconds * static_cast<float>(i) / static_cast<float>(steps);
    const float to = seconds * static_cast<float>(i + 1) / static_cast<float>(steps);
    const float value = smooth.evaluate(from);
    held.keys.push_back({from, value});
    held.keys.push_back({to, value});
  }
  held.keys.push_back({seconds, smooth.evaluate(seconds)});
  return held;
}

void scaleCurve(engine::AnimationClip& clip, const AnimationCurve& curve) {
  clip.setCurve("", AnimProperty::LocalScaleX, curve);
  clip.setCurve("", AnimProperty::LocalScaleY, curve);
}

}  // namespace

void bob(engine::SceneObject& object, float height, float seconds, MotionGate& gate) {
  // The keys hold absolute heights, so the object must be in its place before this call; a height
  // set later is overwritten by the animation.
  const float y = object.localPosition().y;
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->setCurve("", AnimProperty::LocalPositionY, {{{0.0f, y}, {seconds * 0.5f, y - height}, {seconds, y}}});
  loop(object, clip, gate);
}

void loop(engine::SceneObject& object, std::shared_ptr<engine::AnimationClip> clip, MotionGate& gate) {
  clip->loop = true;
  run(object, {{"Loop", std::move(clip), "", {}}}, gate);
}

void popIn(engine::SceneObject& object, std::function<void()> onLanding, MotionGate& gate) {
  auto intro = std::make_shared<engine::AnimationClip>();
  scaleCurve(*intro, {{{0.0f, 0.2f}, {0.3f, 1.12f}, {0.42f, 0.96f}, {0.52f, 1.0f}}});
  if (onLanding) intro->addEvent(0.3f, std::move(onLanding));
  auto breathe = std::make_shared<engine::AnimationClip>();
  breathe->loop = true;
  constexpr float kBreath = 2.8f;
  const AnimationCurve smooth{{{0.0f, 1.0f}, {kBreath * 0.5f, 1.035f}, {kBreath, 1.0f}}};
  scaleCurve(*breathe, stepped(smooth, kBreath, kBreathStepsPerSecond));
  run(object, {{"Intro", intro, "Idle", {}}, {"Idle", breathe, "", {}}}, gate);
}

}  // namespace blobfall::menu

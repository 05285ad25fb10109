/*
 * Builds animation clips in code and starts them on menu objects. bob and popIn shape their own
 * clips; bob passes its clip through loop, while popIn goes straight to run with two states. run
 * adds a new Animator on unscaled time and hands it to the MotionGate.
 */
#include "scenes/menu_motion.h"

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
  // 0.3 s is the peak of the overshoot, at 1.12 times full size; the scale then dips to 0.96 and
  // settles at 1.
  if (onLanding) intro->addEvent(0.3f, std::move(onLanding));
  auto breathe = std::make_shared<engine::AnimationClip>();
  breathe->loop = true;
  scaleCurve(*breathe, {{{0.0f, 1.0f}, {1.4f, 1.035f}, {2.8f, 1.0f}}});
  run(object, {{"Intro", intro, "Idle", {}}, {"Idle", breathe, "", {}}}, gate);
}

}  // namespace blobfall::menu

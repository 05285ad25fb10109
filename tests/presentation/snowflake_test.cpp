// An animation event plays the sound of the object it runs on.

#include "presentation/snowflake.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/scene.h"

namespace blobfall {
namespace {

TEST(SnowflakeTest, AClipEventPlaysTheSoundOnItsObject) {
  engine::Scene scene;
  engine::SceneObject& object = scene.createObject("Snowflake");
  auto& source = object.addComponent<engine::AudioSource>();
  source.clip = engine::Synth::build(engine::Synth::tick());
  auto& flake = object.addComponent<Snowflake>();
  auto clip = std::make_shared<engine::AnimationClip>();
  // The event holds a reference to the component, so the scene object has to outlive every advance
  // of the clip.
  clip->addEvent(0.1f, [&flake] { flake.PlaySound(); });
  // Lies beyond the 0.15 this test reaches, so it does not fire here.
  clip->addEvent(0.5f, [] {});
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Fall", clip, "", {}}};
  auto& animator = object.addComponent<engine::Animator>();
  animator.setController(controller);
  animator.advance(0.05f, 0.05f);
  EXPECT_EQ(source.playCount(), 0);
  // The first advance stops at 0.05, short of the event. This one goes on to 0.15 and crosses 0.1,
  // so the sound must play exactly once.
  animator.advance(0.1f, 0.1f);
  EXPECT_EQ(source.playCount(), 1);
}

}  // namespace
}  // namespace blobfall

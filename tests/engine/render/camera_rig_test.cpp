/*
 * Feeds chosen frame times to a camera rig and checks the shake offset that it writes to the
 * camera on the same object. `frame` advances the clock before the late update, so the rig sees
 * the new time within the same frame. The tests cover no shake at zero gain, a smooth and bounded
 * shake, and a view that holds still while time is frozen.
 */
#include "engine/render/camera_rig.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

class CameraRigTest : public ::testing::Test {
 protected:
  CameraRigTest() {
    // The clock is reached through static calls and outlives a fixture, so it is reset to keep one
    // test's time out of the next.
    Time::reset();
    SceneObject& object = scene.createObject("Main Camera");
    camera = &object.addComponent<Camera>();
    rig = &object.addComponent<CameraRig>();
  }
  void frame(float dt) {
    Time::beginFrame(dt);
    scene.runStart();
    scene.runLateUpdate();
  }
  Scene scene;
  Camera* camera = nullptr;
  CameraRig* rig = nullptr;
};

TEST_F(CameraRigTest, NoGainNoShake) {
  for (int i = 0; i < 30; ++i) frame(1.0f / 60.0f);
  EXPECT_EQ(camera->shakeOffset, (Vec2{}));
}

TEST_F(CameraRigTest, ShakeIsSmoothBoundedAndScaledByTheGains) {
  rig->noise().amplitudeGain = 2.0f;
  const float amplitude = rig->profileAmplitude * 2.0f;
  // Short frames, so a smooth curve moves a little each frame where random jumps would not:
  // the waves' speeds (weight × frequency) add up to under 3.2 × 2π × the profile frequency.
  const float dt = 1.0f / 600.0f;
  // At 600 frames per second this comes to about 0.034 × amplitude × profile frequency, far below
  // the jump of up to twice the amplitude that unrelated random values could make.
  const float largestStep = amplitude * 3.2f * 6.2832f * rig->profileFrequency * dt;
  // Gives the first comparison a real starting offset; without it the loop would measure a jump
  // from the unshaken view.
  frame(dt);
  Vec2 previous = camera->shakeOffset;
  float farthest = 0.0f;
  for (int i = 0; i < 600; ++i) {
    frame(dt);
    const Vec2 now = camera->shakeOffset;
    EXPECT_EQ(now, rig->offset());
    EXPECT_LE(std::abs(now.x), amplitude + 1e-5f);
    EXPECT_LE(std::abs(now.y), amplitude + 1e-5f);
    EXPECT_LE((now - previous).length(), largestStep);
    farthest = std::max(farthest, now.length());
    previous = now;
  }
  EXPECT_GT(farthest, amplitude * 0.5f) << "the shake uses its range";
}

TEST_F(CameraRigTest, FrozenGameTimeHoldsTheView) {
  rig->noise().amplitudeGain = 1.0f;
  frame(0.1f);
  const Vec2 held = camera->shakeOffset;
  Freeze freeze;
  freeze.hold();
  for (int i = 0; i < 10; ++i) frame(0.1f);
  EXPECT_EQ(camera->shakeOffset, held);
  // Set while time is still frozen, so the first running frame already has zero speed. The offset
  // must stay where it was held, not return to zero.
  rig->noise().frequencyGain = 0.0f;
  freeze.release();
  frame(0.1f);
  EXPECT_EQ(camera->shakeOffset, held) << "frequency gain 0 stops the motion";
}

}  // namespace
}  // namespace engine

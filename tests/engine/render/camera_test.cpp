/*
 * Checks the mapping between world units and screen pixels, the choice of the main camera, and the
 * view built for drawing. The fixture uses a 540 × 960 screen and a camera at (2, 3) with a half
 * height of 8, so the expected pixels can be worked out by hand.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/render_backend.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    SceneContext context;
    context.screenSize = {540.0f, 960.0f};
    scene = std::make_unique<Scene>(context);
    SceneObject& object = scene->createObject("Main Camera");
    object.setPosition({2.0f, 3.0f, -10.0f});
    camera = &object.addComponent<Camera>();
    camera->orthographicSize = 8.0f;
  }
  std::unique_ptr<Scene> scene;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, MapsTheViewCentreToTheViewportCentreWithYDown) {
  // The screen's 960 pixels cover 2 × 8 = 16 world units, which gives 60 pixels per unit.
  EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 60.0f);
  const Vec3 centre = camera->worldToScreenPoint({2.0f, 3.0f, 5.0f});
  EXPECT_FLOAT_EQ(centre.x, 270.0f);
  EXPECT_FLOAT_EQ(centre.y, 480.0f);
  EXPECT_FLOAT_EQ(centre.z, 5.0f);
  // One unit right and one up from the centre: x = 270 + 60 and y = 480 − 60, as screen y grows
  // downwards.
  const Vec3 above = camera->worldToScreenPoint({3.0f, 4.0f, 0.0f});
  EXPECT_FLOAT_EQ(above.x, 330.0f);
  EXPECT_FLOAT_EQ(above.y, 420.0f) << "world up is screen up";
  // Half the width follows from the screen's shape: 540 / 60 / 2 = 4.5.
  EXPECT_EQ(camera->halfExtents(), (Vec2{4.5f, 8.0f}));
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreenAndFollowsTheShake) {
  for (const Vec3 p : {Vec3{0.0f, 0.0f, 0.0f}, Vec3{-3.5f, 11.0f, 1.0f}, Vec3{6.25f, -2.0f, 0.0f}}) {
    const Vec3 back = camera->screenToWorldPoint(camera->worldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
  }
  // Shake shifts the view centre without moving the object, so the point now drawn in mid-screen
  // is x = 2 + 0.5.
  camera->shakeOffset = {0.5f, 0.0f};
  EXPECT_EQ(camera->viewCentre(), (Vec2{2.5f, 3.0f}));
  EXPECT_FLOAT_EQ(camera->worldToScreenPoint({2.5f, 3.0f, 0.0f}).x, 270.0f);
}

TEST_F(CameraTest, MainIsTheFirstActiveCamera) {
  SceneObject& second = scene->createObject("second");
  Camera& other = second.addComponent<Camera>();
  EXPECT_EQ(Camera::main(*scene), camera);
  // Hiding the first camera hands over to the second at once, and destroying that one leaves none,
  // even before a flush.
  camera->object().setActive(false);
  EXPECT_EQ(Camera::main(*scene), &other);
  scene->destroy(second);
  EXPECT_EQ(Camera::main(*scene), nullptr);
}

TEST_F(CameraTest, FrameViewMatchesTheCameraAndLetterboxesTheCanvas) {
  const FrameView view = FrameView::make(camera, {540.0f, 960.0f});
  ASSERT_TRUE(view.world.has_value());
  const Vec2 p = view.world->apply({-1.0f, 7.0f});
  const Vec3 expected = camera->worldToScreenPoint({-1.0f, 7.0f, 0.0f});
  EXPECT_FLOAT_EQ(p.x, expected.x);
  EXPECT_FLOAT_EQ(p.y, expected.y);
  // The far corner of a 1080 × 1920 canvas lands on the far corner of the screen, a scale of one
  // half.
  EXPECT_EQ(view.canvas.apply({1080.0f, 1920.0f}), (Vec2{540.0f, 960.0f}));
  // Without a camera there is no world mapping at all, so callers have to test for it before using
  // it.
  EXPECT_FALSE(FrameView::make(nullptr, {540.0f, 960.0f}).world.has_value());
}

}  // namespace
}  // namespace engine

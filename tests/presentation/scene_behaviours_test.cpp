// The small behaviours scene authors put on scenery and interface objects, each in a scene
// of its own run through the real engine frame.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "presentation/bill_board.h"
#include "presentation/camera_aspect_ratio_scaler.h"
#include "presentation/full_screen_transform.h"
#include "presentation/map_backdrop.h"
#include "presentation/movement.h"
#include "presentation/reset_axis_menu.h"
#include "presentation/sections.h"
#include "presentation/test_script.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::EngineFixture;

// A camera 10 units half-high over the default 540 × 960 screen: 11.25 × 20 units in view.
engine::Camera& addCamera(engine::Scene& scene) { return scene.createObject("Main Camera").addComponent<engine::Camera>(); }

// A scene with one camera and one sprite to be fitted. `fit` and `camera` are declared before `f`
// so that their null initialisers have run before the fixture can call the lambda that fills them;
// declared after it, they could wipe the pointers again.
struct Sprite {
  FullScreenTransform* fit = nullptr;
  engine::Camera* camera = nullptr;
  EngineFixture f;
  Sprite(Vec2 size, bool keepAspect)
      : f([this, size, keepAspect](engine::Scene& scene) {
          camera = &addCamera(scene);
          SceneObject& object = scene.createObject("Background");
          object.setLocalScale({3.0f, 3.0f, 1.0f});  // forgotten: the fit starts from 1
          object.addComponent<engine::SpriteRenderer>().size = size;
          fit = &object.addComponent<FullScreenTransform>();
          fit->KeepAspectRatio = keepAspect;
        }) {
    // One frame of zero length, after which the tests expect the first fit to be in place.
    f.frames(1, 0.0f);
  }
  Vec3 scale() const { return fit->object().localScale(); }
};

TEST(FullScreenTransform, CoversTheViewStretchedOrWithItsProportionsKept) {
  // Each axis needs the view's size divided by the sprite's. For 45 × 10 that is 11.25 / 45 = 0.25
  // and 20 / 10 = 2, so keeping the proportions takes 2 for both. For 2 × 8 it is 5.625 and 2.5,
  // so the width decides.
  const struct {
    Vec2 size;
    bool keep;
    Vec2 scale;
  } cases[] = {
      {{1.0f, 1.0f}, true, {20.0f, 20.0f}},           // square: the larger factor on both axes
      {{1.0f, 1.0f}, false, {11.25f, 20.0f}},         // stretched to the view exactly
      {{45.0f, 10.0f}, true, {2.0f, 2.0f}},           // a wide picture covers by the height
      {{2.0f, 8.0f}, true, {5.625f, 5.625f}},         // a tall one by the width
  };
  for (const auto& c : cases) {
    Sprite t(c.size, c.keep);
    EXPECT_NEAR(t.scale().x, c.scale.x, 1e-4f) << c.size.x << "x" << c.size.y << " keep " << c.keep;
    EXPECT_NEAR(t.scale().y, c.scale.y, 1e-4f) << c.size.x << "x" << c.size.y << " keep " << c.keep;
  }
}

TEST(FullScreenTransform, FollowsTheViewEachPhysicsStepAndRestsWhileFrozen) {
  Sprite t({1.0f, 1.0f}, true);
  engine::Freeze freeze;
  freeze.hold();
  // Halving the camera's size leaves a view of 5.625 × 10 units, so the unit square must shrink
  // from 20 to 10, but only once physics steps run again.
  t.camera->orthographicSize = 5.0f;
  t.f.frames(3);
  EXPECT_FLOAT_EQ(t.scale().x, 20.0f) << "no physics step while frozen";
  freeze.release();
  t.f.frames(2);
  EXPECT_FLOAT_EQ(t.scale().x, 10.0f);
}

TEST(FullScreenTransform, FitsThePaintedMapBackdropToTheWholeWindow) {
  MapBackdrop* backdrop = nullptr;
  EngineFixture f([&backdrop](engine::Scene& scene) {
    addCamera(scene);
    // Two cameras with different views: fitted to the main one, the backdrop would need to be only
    // 11.25 units wide, so the width checked below shows that the window's camera was used.
    auto& window = scene.createObject("BackdropCamera").addComponent<engine::Camera>();
    window.fillsWindow = true;
    SceneObject& object = scene.createObject("MapLookBackground");
    backdrop = &object.addComponent<MapBackdrop>();
    object.addComponent<FullScreenTransform>();
  });
  // A window half as wide again as the 9:16 viewport.
  f.engine().setScreenSize({540.0f, 960.0f}, Vec2{900.0f, 960.0f});
  f.frames(1, 0.0f);
  // The window's view is 20 units high and 20 × 900 / 960 = 18.75 wide. The width must match,
  // while the height may run past the view.
  const Vec2 covered = backdrop->boundsSize();
  EXPECT_NEAR(covered.x, 20.0f * 900.0f / 960.0f, 1e-3f) << "as wide as the window";
  EXPECT_GE(covered.y, 20.0f);
}

// The glint's world rotation has to stay at the camera's 15 degrees, so its own turn must make up
// for the parent's: 15 − 70 = −55 at first, then 15 + 130 = 145 after the star is turned.
TEST(BillBoard, KeepsTheCamerasTurnWhateverItsParentDoes) {
  SceneObject* glint = nullptr;
  EngineFixture f([&glint](engine::Scene& scene) {
    addCamera(scene).object().setRotation(15.0f);
    SceneObject& star = scene.createObject("Star");
    star.setRotation(70.0f);
    glint = &scene.createObject("Glint", &star);
    glint->addComponent<BillBoard>();
  });
  f.frames(1);
  EXPECT_NEAR(glint->rotation(), 15.0f, 1e-3f);
  glint->parent()->setRotation(-130.0f);
  f.frames(1);
  EXPECT_NEAR(glint->rotation(), 15.0f, 1e-3f);
}

TEST(CameraAspectRatioScaler, MovesByTheAspectDifferenceAlongItsAxesUnlessTheReferenceIsEmpty) {
  // The difference d scales each axis of `ZoomFactor` on its own, giving (1.8, −4.4, −9.8) in the
  // first row. A zero on either side of the reference must leave the camera in place: a zero
  // height has no aspect to divide out, and a zero width would otherwise give d = 1 and a full
  // move.
  const struct {
    Vec2 reference;
    Vec3 expected;
  } cases[] = {
      // A 900 × 960 window against 9:16: d = 1 − 0.5625 / 0.9375 = 0.4.
      {{1080.0f, 1920.0f}, {1.0f + 0.4f * 2.0f, 2.0f + 0.4f * -16.0f, -10.0f + 0.4f * 0.5f}},
      {{0.0f, 1920.0f}, {1.0f, 2.0f, -10.0f}},
      {{1080.0f, 0.0f}, {1.0f, 2.0f, -10.0f}},
  };
  for (const auto& c : cases) {
    CameraAspectRatioScaler* scaler = nullptr;
    EngineFixture f([&scaler, &c](engine::Scene& scene) {
      SceneObject& object = scene.createObject("BackdropCamera");
      object.setPosition({1.0f, 2.0f, -10.0f});
      object.addComponent<engine::Camera>().fillsWindow = true;
      scaler = &object.addComponent<CameraAspectRatioScaler>();
      scaler->ReferenceResolution = c.reference;
      scaler->ZoomFactor = {2.0f, -16.0f, 0.5f};
    });
    f.engine().setScreenSize({540.0f, 960.0f}, Vec2{900.0f, 960.0f});
    // Two frames, so that a shift added anew in each one would show: x would reach 2.6 instead of
    // 1.8.
    f.frames(2);
    const Vec3 at = scaler->object().position();
    EXPECT_NEAR(at.x, c.expected.x, 1e-4f) << c.reference.x;
    EXPECT_NEAR(at.y, c.expected.y, 1e-4f) << c.reference.x;
    EXPECT_NEAR(at.z, c.expected.z, 1e-4f) << c.reference.x;
  }
}

TEST(Movement, BouncesOffItsBoxLandingOnTheBoundXFirst) {
  Movement* mover = nullptr;
  EngineFixture f([&mover](engine::Scene& scene) {
    SceneObject& object = scene.createObject("Firefly");
    object.setPosition({0.9f, 0.95f, 3.0f});
    mover = &object.addComponent<Movement>();
    mover->minPos = {-1.0f, -1.0f};
    mover->maxPos = {1.0f, 1.0f};
    mover->moveSpeed = 0.25f;
  });
  f.frames(1, 0.0f);
  // A frame as long as one physics step moves the object by the whole `moveSpeed`. Adding 0.25
  // gives 1.15 and 1.2, both past the bound, so both axes are put on 1 and both directions turn.
  // The next step goes back to 1 − 0.25 = 0.75, and z is never touched.
  f.frames(1, engine::Time::kFixedDeltaTime);
  EXPECT_EQ(mover->object().position(), (Vec3{1.0f, 1.0f, 3.0f})) << "overshoot ends on the bounds";
  EXPECT_EQ(mover->direction(), (Vec2{-1.0f, -1.0f}));
  f.frames(1, engine::Time::kFixedDeltaTime);
  EXPECT_NEAR(mover->object().position().x, 0.75f, 1e-5f);
  EXPECT_NEAR(mover->object().position().y, 0.75f, 1e-5f);
}

TEST(ResetAxisMenu, StartsInItsBoxAndFallsAnewFromRestOnceBelowTheMenu) {
  ResetAxisMenu* decoration = nullptr;
  engine::RigidBody2D* body = nullptr;
  EngineFixture f([&](engine::Scene& scene) {
    SceneObject& object = scene.createObject("FallingStar");
    body = &object.addComponent<engine::RigidBody2D>();
    object.addComponent<engine::CircleCollider2D>();
    decoration = &object.addComponent<ResetAxisMenu>();
    // A slope under the box, so the star rolls and turns.
    SceneObject& slope = scene.createObject("Slope");
    slope.setPosition({0.0f, 5.0f, 0.0f});
    slope.setRotation(-30.0f);
    slope.addComponent<engine::RigidBody2D>().setBodyType(engine::BodyType::Static);
    slope.addComponent<engine::BoxCollider2D>().setSize({20.0f, 1.0f});
  });
  f.frames(1, 0.0f);
  // The box the star is placed in. The checks use its edges and not one spot, so they hold
  // wherever inside it the star starts.
  const auto inBox = [&] {
    const Vec3 at = decoration->object().position();
    return at.x >= -1.0f && at.x <= 1.0f && at.y >= 6.5f && at.y <= 7.0f;
  };
  EXPECT_TRUE(inBox());
  f.frames(40);
  // The star must really be spinning before it is moved, or the check for zero spin after the
  // reset would prove nothing.
  ASSERT_GT(std::abs(body->angularVelocity()), 1.0f) << "rolling down the slope";
  body->teleport({3.0f, -10.5f});
  // The frame has zero length, so gravity has no time to act and the velocities can be compared
  // with exact zeros.
  f.frames(1, 0.0f);
  EXPECT_TRUE(inBox());
  EXPECT_EQ(body->velocity(), (Vec2{0.0f, 0.0f}));
  EXPECT_EQ(body->angularVelocity(), 0.0f);
  body->teleport({0.0f, -9.9f});
  f.frames(1, 0.0f);
  EXPECT_FLOAT_EQ(decoration->object().position().y, -9.9f) << "not yet below −10";
}

TEST(TestScript, StartsAtItsStartAndSlidesByItsStepUntilTheEnd) {
  // With a step of 30, −100 goes to −70, −40, −10 and 20: −10 is still short of the end, so one
  // more step is taken. From −90 the slide reaches 0 in three steps and the fourth frame must not
  // move it.
  const struct { int start; float afterOne; float atRest; } cases[] = {
      {-100, -70.0f, 20.0f},  // the last step may pass the end
      {-90, -60.0f, 0.0f},    // a step that lands on the end is the last
  };
  for (const auto& c : cases) {
    engine::RectTransform* rect = nullptr;
    EngineFixture f([&rect, &c](engine::Scene& scene) {
      SceneObject& object = scene.createObject("Tagline");
      rect = &object.addComponent<engine::RectTransform>();
      // The x of 40 must be replaced by the start position, while the y of 735 must survive the
      // whole slide.
      rect->setAnchoredPosition({40.0f, 735.0f});
      auto& slide = object.addComponent<TestScript>();
      slide.startPosition = c.start;
      slide.endPosition = 0;
      slide.adder = 30;
    });
    f.frames(1);
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{c.afterOne, 735.0f})) << "placed at the start, then one step";
    f.frames(3);
    EXPECT_EQ(rect->anchoredPosition().x, c.atRest) << "from " << c.start;
    // Two more frames show that the slide has really ended, not merely passed through this value.
    f.frames(2);
    EXPECT_EQ(rect->anchoredPosition().x, c.atRest) << "from " << c.start;
  }
}

TEST(Sections, LightsTheNearestSectionTiesGoingToTheLowerOne) {
  // `lit` counts from zero. At −172.5 the pointer is 172.5 from both of the first two sections,
  // and the lower one wins. The last row is the exception to that rule: 10 is equally far from
  // both sections at 0, yet the second of them is lit.
  const struct {
    std::array<float, 3> xs;
    float pointer;
    std::size_t lit;
  } cases[] = {
      {{-345.0f, 0.0f, 345.0f}, 300.0f, 2},
      {{-345.0f, 0.0f, 345.0f}, -20.0f, 1},
      {{-345.0f, 0.0f, 345.0f}, -172.5f, 0},  // between the first two
      {{-345.0f, 0.0f, 345.0f}, 172.5f, 1},   // between the last two
      {{0.0f, 0.0f, 345.0f}, 10.0f, 1},       // two sections in one place: the last of them
  };
  for (const auto& c : cases) {
    Sections* sections = nullptr;
    std::array<SceneObject*, 3> highlights{};
    EngineFixture f([&](engine::Scene& scene) {
      SceneObject& pointer = scene.createObject("Pointer");
      pointer.setPosition({c.pointer, 0.0f, 0.0f});
      sections = &pointer.addComponent<Sections>();
      // Pointers to the component's separately named handles, in matching order, so that one loop
      // can fill section i and its highlight together.
      const std::array<engine::Handle<SceneObject>*, 3> marks{&sections->section1, &sections->section2,
                                                               &sections->section3};
      const std::array<engine::Handle<SceneObject>*, 3> lights{&sections->section1Active, &sections->section2Active,
                                                                &sections->section3Active};
      for (std::size_t i = 0; i < 3; ++i) {
        SceneObject& mark = scene.createObject("Section");
        // All marks share one height, so only their x can decide which is nearest.
        mark.setPosition({c.xs[i], 100.0f, 0.0f});
        *marks[i] = mark;
        highlights[i] = &scene.createObject("Highlight");
        *lights[i] = *highlights[i];
      }
    });
    f.frames(1);
    sections->seeSection();
    // Checks all three highlights, so one left on beside the right one fails too.
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(highlights[i]->activeSelf(), i == c.lit) << "pointer " << c.pointer << ", section " << i + 1;
  }
}

}  // namespace
}  // namespace blobfall

#include "play/drag_follower.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/time.h"
#include "engine/input/fingers.h"
#include "engine/input/selectable.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/camera.h"
#include "play/blob.h"
#include "play/drag_paths.h"
#include "scenes/blob_template.h"
#include "scenes/field_templates.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using drag_paths::FingerPath;
using engine::Vec2;
using engine::Vec3;
using testing_support::EngineFixture;

constexpr float kScale = 2.0f;
constexpr float kRadius = 0.5f * kScale;  // the mesh spans half a unit each way before scaling
constexpr float kPointRadius = 0.25f * kScale;
constexpr Vec2 kPole{0.0f, -2.0f};
constexpr int kFinger = 1;

// The view the paths are drawn for: orthographic size 8 on 540×960 pixels.
Vec2 worldOf(Vec2 screen) { return {(screen.x - 270.0f) / 60.0f, (480.0f - screen.y) / 60.0f}; }

// One blob of scale 2 in the air with its top under `grabAt`, a pole below it and a floor far down.
struct DragField {
  Vec2 grabAt{};
  engine::SceneObject* blob = nullptr;

  engine::SceneBuilder builder() {
    return [this](engine::Scene& scene) {
      engine::SceneObject& cam = scene.createObject("Main Camera");
      cam.setPosition({0, 0, -10});
      cam.addComponent<engine::Camera>().orthographicSize = 8.0f;
      scene.instantiate(makePoleTemplate(), {kPole.x, kPole.y, 0.0f});
      addWall(scene, {0.0f, -7.8f}, {20.0f, 0.4f});
      engine::Prefab prefab = makeBlobTemplate(scene.sounds(), false);
      prefab.scale = {kScale, kScale, 0.0f};
      const Vec2 at = worldOf(grabAt) - Vec2{0.0f, 0.3f};
      blob = &scene.instantiate(prefab, {at.x, at.y, 0.0f});
    };
  }

  Vec2 world(EngineFixture& f, Vec2 screen) const {
    const Vec3 w = engine::Camera::main(f.scene())->screenToWorldPoint({screen.x, screen.y, 0.0f});
    return {w.x, w.y};
  }
  Vec2 body() const { return blob->position().xy(); }
  // The whole blob's velocity: body and reference points weighted by their mass.
  Vec2 velocity() const {
    std::vector<engine::RigidBody2D*> bodies{blob->getComponent<engine::RigidBody2D>()};
    for (const auto& point : blob->getComponent<Blob>()->referencePoints())
      bodies.push_back(point->getComponent<engine::RigidBody2D>());
    Vec2 momentum{};
    float mass = 0.0f;
    for (const engine::RigidBody2D* b : bodies) {
      momentum += b->velocity() * b->mass();
      mass += b->mass();
    }
    return momentum / mass;
  }
  // Gap between the blob's ring and the pole, world units.
  float gapToPole() const {
    float gap = std::numeric_limits<float>::max();
    for (const auto& point : blob->getComponent<Blob>()->referencePoints())
      gap = std::min(gap, (point->position().xy() - kPole).length() - kPointRadius - kPoleRadius);
    return gap;
  }
};

struct Replay {
  float worst = 0.0f;  // farthest the grabbed spot was from the finger while watched, world units
  float worstAt = 0.0f;
  int watched = 0;
  bool touchedPole = false;
  Vec2 liftVelocity{};  // the body's, right after the finger lifted
};

// Plays `path` at `fps` frames a second. Every frame the grabbed spot of the blob is compared with
// the world point under the finger, except during fast stretches and for a physics step and a frame
// after them, and for 0.2 s after the blob last touched the pole.
Replay replay(const FingerPath& path, float fps) {
  constexpr float kFreedWithin = 0.2f;
  const float dt = 1.0f / fps;
  DragField field{path.keys.front().at};
  EngineFixture f(field.builder());
  f.frames(1, dt);
  const Vec2 grab = field.world(f, path.keys.front().at) - field.body();

  Replay out;
  float t = 0.0f;
  float lastFast = -1.0f;
  float lastTouch = -1.0f;
  bool down = false;
  f.beforeFrame = [&](engine::Fingers& fingers) {
    if (!down) fingers.press(kFinger, path.at(0.0f));
    down = true;
    fingers.move(kFinger, path.at(t));
    if (t >= path.end()) fingers.release(kFinger);
  };
  for (int frame = 0;; ++frame) {
    t = static_cast<float>(frame) * dt;
    f.frames(1, dt);
    if (t >= path.end()) break;
    if (path.stretchAt(t).fast) lastFast = t;
    if (field.gapToPole() < 0.05f) {
      lastTouch = t;
      out.touchedPole = true;
    }
    const bool settled = (lastFast < 0.0f || t - lastFast > engine::Time::fixedDeltaTime() + dt) &&
                         (lastTouch < 0.0f || t - lastTouch > kFreedWithin);
    if (!settled) continue;
    const float off = (field.body() + grab - field.world(f, path.at(t))).length();
    ++out.watched;
    if (off > out.worst) {
      out.worst = off;
      out.worstAt = t;
    }
  }
  out.liftVelocity = field.velocity();
  return out;
}

}  // namespace
}  // namespace blobfall

namespace blobfall::drag_paths {
void PrintTo(const FingerPath& path, std::ostream* out) { *out << path.name; }
}  // namespace blobfall::drag_paths

namespace blobfall {
namespace {

class DragPaths : public ::testing::TestWithParam<std::tuple<FingerPath, int>> {};

TEST_P(DragPaths, GrabbedSpotStaysUnderTheFinger) {
  const auto& [path, fps] = GetParam();
  const Replay run = replay(path, static_cast<float>(fps));
  EXPECT_GT(run.watched, 5);
  EXPECT_LE(run.worst, 0.25f * kRadius) << "at " << run.worstAt << " s";
  if (path.name == "around_pole") {
    EXPECT_TRUE(run.touchedPole);
  }
  if (path.name == "fling") {
    const Vec2 lift = path.liftVelocity();
    const Vec2 finger = worldOf(lift) - worldOf({0.0f, 0.0f});
    EXPECT_LE((run.liftVelocity - finger).length(), 0.2f * finger.length())
        << run.liftVelocity.x << ", " << run.liftVelocity.y << " against " << finger.x << ", " << finger.y;
  }
}

INSTANTIATE_TEST_SUITE_P(PathsAndFrameRates, DragPaths,
                         ::testing::Combine(::testing::ValuesIn(drag_paths::all()), ::testing::Values(30, 60, 144)),
                         [](const auto& run) {
                           return std::get<0>(run.param).name + "_" + std::to_string(std::get<1>(run.param)) + "fps";
                         });

// A blob grabbed at (150, 282) on a field of its own, for tests that move fingers frame by frame.
struct HeldBlob {
  static constexpr Vec2 kGrab{150.0f, 282.0f};
  DragField field{kGrab};
  EngineFixture f{field.builder()};

  HeldBlob() { f.frames(1); }
  void press(int finger, Vec2 at) {
    f.fingers().beginFrame();
    f.fingers().press(finger, at);
    f.engine().frame(EngineFixture::kFrame);
  }
  // Moves each finger by its step every frame for `frames` frames.
  void move(std::vector<std::pair<int, Vec2>> steps, int frames) {
    for (int i = 0; i < frames; ++i) {
      f.fingers().beginFrame();
      for (const auto& [finger, step] : steps) f.fingers().move(finger, f.fingers().find(finger)->screenPosition + step);
      f.engine().frame(EngineFixture::kFrame);
    }
  }
  int holding() const {
    int n = 0;
    for (const DragFollower* follower : field.blob->getComponents<DragFollower>()) n += follower->holding() ? 1 : 0;
    return n;
  }
};

TEST(DragFollower, SeveralFingersMoveTheBlobByTheirAverageMovement) {
  HeldBlob held;
  held.press(1, HeldBlob::kGrab);
  held.press(2, {450.0f, 800.0f});  // open field: selects nothing, but counts while the blob is held
  ASSERT_EQ(held.holding(), 1);
  const Vec2 from = held.field.body();
  held.move({{2, {4.0f, 0.0f}}}, 30);  // 120 px right for the second finger, the first at rest
  held.f.frames(10);
  const Vec2 moved = held.field.body() - from;
  EXPECT_NEAR(moved.x, 1.0f, 0.1f);  // half of 120 px, at 60 px a unit
  EXPECT_NEAR(moved.y, 0.0f, 0.1f);
}

TEST(DragFollower, AFingerThatBeganOnTheInterfaceDoesNotCount) {
  HeldBlob held;
  held.f.fingers().setGuiHitTest([](Vec2 p) { return p.y > 700.0f; });  // a bar along the bottom
  held.press(1, HeldBlob::kGrab);
  held.press(2, {450.0f, 800.0f});
  ASSERT_EQ(held.holding(), 1);
  const Vec2 from = held.field.body();
  held.move({{2, {4.0f, -12.0f}}}, 30);  // it moves off the bar, up across the field
  held.f.frames(10);
  EXPECT_LT((held.field.body() - from).length(), 0.1f);
}

TEST(DragFollower, TwoGrabbedPointsBothDriveAndEitherHoldsAlone) {
  HeldBlob held;
  held.press(1, HeldBlob::kGrab);
  held.press(2, HeldBlob::kGrab);  // the same spot picks the next free point of the ring
  ASSERT_EQ(held.holding(), 2);
  const Vec2 grab = held.field.world(held.f, HeldBlob::kGrab) - held.field.body();
  const auto offFinger = [&](int finger) {
    return (held.field.body() + grab - held.field.world(held.f, held.f.fingers().find(finger)->screenPosition)).length();
  };
  held.move({{1, {5.0f, 3.0f}}, {2, {5.0f, 3.0f}}}, 36);
  EXPECT_EQ(held.holding(), 2);
  EXPECT_LT(offFinger(1), 0.25f * kRadius);

  held.f.fingers().beginFrame();
  held.f.fingers().release(2);
  held.f.engine().frame(EngineFixture::kFrame);
  held.move({{1, {-5.0f, 0.0f}}}, 24);
  held.f.frames(20);  // resting: the remaining point holds the blob still under its finger
  EXPECT_EQ(held.holding(), 1);
  EXPECT_LT(offFinger(1), 0.25f * kRadius);
  EXPECT_LT(held.field.blob->getComponent<engine::RigidBody2D>()->velocity().length(), 1.0f);
}

// The tightest pocket a generated field makes: two flat bars one above the other (rows 1.25
// apart) whose ends stop short of the side wall. A large blob lies on the lower bar against the
// wall when the upper one, in a swaying and bobbing group, comes down across it: the bar cuts
// the blob, some points above it. Pulled straight up, it would never come out; a drag frees it within a second
// at any frame rate.
TEST(DragFollower, ABlobSqueezedBetweenBarsAndAWallComesFreeWithinASecond) {
  for (const float fps : {30.0f, 60.0f, 144.0f}) {
    engine::SceneObject* blob = nullptr;
    engine::SceneObject* upper = nullptr;
    EngineFixture f([&](engine::Scene& scene) {
      engine::SceneObject& cam = scene.createObject("Main Camera");
      cam.setPosition({0, 0, -10});
      cam.addComponent<engine::Camera>().orthographicSize = 8.0f;
      scene.instantiate(makeBlockTemplate(), {-0.5f, -0.625f, 0.0f});
      upper = &scene.instantiate(makeBlockTemplate(), {-0.5f, 2.5f, 0.0f});
      addWall(scene, {1.3f, 0.0f}, {0.6f, 16.0f});
      addWall(scene, {0.0f, -7.8f}, {20.0f, 0.4f});
      engine::Prefab prefab = makeBlobTemplate(scene.sounds(), false);
      prefab.scale = {2.5f, 2.5f, 0.0f};
      blob = &scene.instantiate(prefab, {-0.2f, 0.8f, 0.0f});
    });
    const float dt = 1.0f / fps;
    f.frames(static_cast<int>(fps), dt);
    const int slide = static_cast<int>(fps);
    for (int i = 1; i <= slide; ++i) {
      upper->setPosition({-0.5f, 2.5f - 1.875f * static_cast<float>(i) / static_cast<float>(slide), 0.0f});
      f.frames(1, dt);
    }
    ASSERT_LT(blob->position().y, 0.625f) << fps << " fps: the blob is not under the upper bar";
    const Vec2 grab = blob->getComponent<Blob>()->referencePoints()[1]->position().xy();
    const Vec2 offset = blob->position().xy() - grab;
    const auto fingerAt = [&](float t) { return grab + Vec2{0.0f, 3.0f} * std::min(1.0f, t / 0.4f); };
    const auto screen = [](Vec2 world) { return Vec2{270.0f + 60.0f * world.x, 480.0f - 60.0f * world.y}; };
    int frame = 0;
    f.beforeFrame = [&](engine::Fingers& fingers) {
      if (frame == 0) fingers.press(kFinger, screen(grab));
      fingers.move(kFinger, screen(fingerAt(static_cast<float>(frame) * dt)));
      ++frame;
    };
    f.frames(static_cast<int>(fps), dt);
    // Out above the bars and by the finger, or as near it as the wall lets a blob 2.5 across be.
    EXPECT_GT(blob->position().y, 0.625f + 1.25f) << fps << " fps";
    EXPECT_LT((blob->position().xy() - offset - fingerAt(1.0f)).length(), 1.25f) << fps << " fps";
  }
}

}  // namespace
}  // namespace blobfall

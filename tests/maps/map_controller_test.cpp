/*
 * Runs a controller in a small engine scene and checks when it shows three groups of poles and
 * which one it sets swaying. Groups builds the scene; each test picks an interval and a mover,
 * advances the engine frame by frame and reads back active flags and animator states. The choice
 * of mover has to be in before the last group appears, since that is the moment the swaying
 * starts. Time is game time, so a freeze holds the sequence up.
 */
#include "maps/map_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "scenes/pole_group_motion.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using testing_support::EngineFixture;

// Three groups, each with the scene's sway and one pole, under a controller.
struct Groups {
  // The callback runs while the scene is being built, after the handles are set, so a choice made
  // there is in place before the first frame.
  explicit Groups(int interval = 10, std::function<void(MapController&)> choose = {})
      : f([interval, choose](engine::Scene& scene) {
          auto& controller = scene.createObject("PoleGroups").addComponent<MapController>();
          controller.secondsInterval = interval;
          const char* names[] = {"First", "Second", "Last"};
          engine::Handle<engine::SceneObject>* groups[] = {&controller.firstPoles, &controller.secondPoles,
                                                          &controller.lastPoles};
          engine::Handle<engine::Animator>* animators[] = {&controller.firstPoleAnim, &controller.secondPoleAnim,
                                                           &controller.lastPoleAnim};
          for (int i = 0; i < 3; ++i) {
            engine::SceneObject& group = scene.createObject(names[i]);
            auto& animator = group.addComponent<engine::Animator>();
            animator.setController(poleGroupMotion({1.0f, 0.0f, 4.0f}));
            engine::SceneObject& pole = scene.createObject("Pole", &group);
            // The poles rest at x 0, 3 and 6, far enough apart that a sway of one unit brings none
            // onto another's place.
            pole.setLocalPosition({3.0f * static_cast<float>(i), 0.0f, 0.0f});
            pole.addComponent<engine::CircleCollider2D>().setRadius(0.22f);
            *groups[i] = group;
            *animators[i] = animator;
          }
          if (choose) choose(controller);
        }) {}

  MapController& controller() { return *f.scene().findAll<MapController>().front(); }
  engine::SceneObject& group(const char* name) { return *f.scene().find(name); }
  bool moving(const char* name) { return group(name).getComponent<engine::Animator>()->currentState() == "Sway"; }
  int shown() {
    int n = 0;
    for (const char* name : {"First", "Second", "Last"}) n += group(name).activeSelf() ? 1 : 0;
    return n;
  }

  EngineFixture f;
};

TEST(MapController, GroupsAppearOneIntervalApartAndTheChosenOneMovesWithTheLast) {
  Groups g(10, [](MapController& c) { c.SetMoveFirst(true); });
  int run = 0;
  // Takes a frame count from the start of the test, not a step: after runTo(595), runTo(605) runs
  // ten frames.
  auto runTo = [&](int frame) {
    g.f.frames(frame - run);
    run = frame;
  };
  runTo(1);
  EXPECT_EQ(g.shown(), 0);
  for (int interval = 1; interval <= 3; ++interval) {
    // Ten seconds are 600 frames; five frames either side leave room for rounding in the summed
    // frame times.
    runTo(600 * interval - 5);  // frames of 1/60 s
    EXPECT_EQ(g.shown(), interval - 1) << "before interval " << interval;
    runTo(600 * interval + 5);
    EXPECT_EQ(g.shown(), interval) << "after interval " << interval;
    EXPECT_EQ(g.moving("First"), interval == 3);
  }
  EXPECT_FALSE(g.moving("Second"));
  EXPECT_FALSE(g.moving("Last"));
}

TEST(MapController, TheLastChoiceBeforeTheLastGroupDecides) {
  engine::LogCapture log;
  Groups g(1, [](MapController& c) {
    c.SetMoveFirst(true);
    c.SetMoveSecond(true);
  });
  EXPECT_FALSE(g.controller().GetMoveFirst());
  EXPECT_TRUE(g.controller().GetMoveSecond());
  const auto lines = log.lines();
  std::vector<std::string> texts;
  for (const auto& l : lines) texts.push_back(l.text);
  const std::vector<std::string> expected = {"Activating first movement: True", "shouldMoveFirst: True",
                                             "shouldMoveSecond: False", "shouldMoveLast: False",
                                             "shouldMoveFirst: False", "shouldMoveSecond: True",
                                             "shouldMoveLast: False"};
  // Looks for the expected lines as one unbroken run, so other lines may come before or after but
  // none between. The second choice logs First as False, which shows that a choice clears the one
  // before.
  EXPECT_TRUE(std::search(texts.begin(), texts.end(), expected.begin(), expected.end()) != texts.end());
  g.f.frames(200);
  EXPECT_EQ(g.shown(), 3);
  EXPECT_FALSE(g.moving("First"));
  EXPECT_TRUE(g.moving("Second"));
  // Too late: the last group is in, nothing more starts.
  g.controller().SetMoveLast(true);
  g.f.frames(60);
  EXPECT_FALSE(g.moving("Last"));
}

TEST(MapController, WithNoChoiceEveryGroupAppearsAndNoneMoves) {
  Groups g(1);
  g.f.frames(200);
  EXPECT_EQ(g.shown(), 3);
  for (const char* name : {"First", "Second", "Last"}) EXPECT_FALSE(g.moving(name)) << name;
}

TEST(MapController, AZeroIntervalShowsEverythingOnTheFirstFrame) {
  Groups g(0, [](MapController& c) { c.SetMoveLast(true); });
  g.f.frames(1);
  EXPECT_EQ(g.shown(), 3);
  EXPECT_TRUE(g.moving("Last"));

  Groups still(0);
  still.f.frames(3, 0.0f);  // a timer still at 0 is not past an interval of 0
  EXPECT_EQ(still.shown(), 0);
}

TEST(MapController, APausedGameShowsNoFurtherGroup) {
  Groups g(1);
  g.f.frames(70);
  ASSERT_EQ(g.shown(), 1);
  engine::Freeze pause;
  pause.hold();
  // Five seconds of frames would bring in both remaining groups if the timer ran. After the
  // release the count goes on from 70 to 140 frames, 2.3 seconds, which is time for the second
  // group but not the third.
  g.f.frames(300);
  EXPECT_EQ(g.shown(), 1);
  pause.release();
  g.f.frames(70);
  EXPECT_EQ(g.shown(), 2);
}

TEST(MapController, AMovingGroupCarriesItsPolesCollidersAlong) {
  Groups g(0, [](MapController& c) { c.SetMoveSecond(true); });
  g.f.frames(61);  // a quarter of the four-second loop: the group is at its full reach
  engine::SceneObject& pole = *g.group("Second").children().front();
  ASSERT_NEAR(pole.position().x, 4.0f, 0.05f);
  engine::PhysicsWorld& physics = g.f.scene().physics();
  const auto hits = physics.overlapCircle({4.0f, 0.0f}, 0.1f);
  EXPECT_TRUE(std::find(hits.begin(), hits.end(), pole.getComponent<engine::Collider2D>()) != hits.end());
  // The collider has to leave its old place as well: from x 4 a pole of radius 0.22 does not touch
  // a circle of radius 0.1 around x 3.
  EXPECT_TRUE(physics.overlapCircle({3.0f, 0.0f}, 0.1f).empty());
}

TEST(MapController, ResettingHidesTheGroupsAtRestAndStartsOver) {
  Groups g(0, [](MapController& c) { c.SetMoveFirst(true); });
  g.f.frames(30);
  ASSERT_NE(g.group("First").localPosition().x, 0.0f);
  g.controller().ResetMovement();
  // The triggers are read before another frame runs, while the animators have not yet acted on
  // them.
  const auto fired = [&](const char* name) {
    return g.group(name).getComponent<engine::Animator>()->isTriggerSet(engine::nameHash("MoveObj"));
  };
  EXPECT_TRUE(fired("First")) << "the moving group is told once more";
  EXPECT_FALSE(fired("Second"));
  EXPECT_EQ(g.shown(), 0);
  EXPECT_EQ(g.group("First").localPosition(), (engine::Vec3{}));
  EXPECT_EQ(g.controller().timer(), 0.0f);
  // The choice outlives the reset, so with an interval of 0 the next frame shows the three groups
  // and starts First again without a new call.
  EXPECT_TRUE(g.controller().GetMoveFirst());
  g.f.frames(1);
  EXPECT_EQ(g.shown(), 3);
  EXPECT_TRUE(g.moving("First"));
}

}  // namespace
}  // namespace blobfall

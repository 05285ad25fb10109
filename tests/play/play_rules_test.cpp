// The play rules that a one-line slip would break without a visible crash: what the rush
// pays and shuffles, how long powers last, what drops look like during a power, when the
// spawn schedule runs, where blobs fall out and which statistic a delivery counts.

#include <gtest/gtest.h>

#include <limits>

#include <functional>
#include <set>

#include "engine/core/time.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail.h"
#include "engine/ui/image.h"
#include "play/power_intro_finished.h"
#include "play_field_fixture.h"

namespace blobfall {
namespace {

using testing_support::EngineFixture;

int earned(const ScoreKeeper& keeper) { return keeper.score + keeper.pointsToAdd; }

/// Frames run until `running` turns false (at most `limit`).
int framesWhile(EngineFixture& f, const std::function<bool()>& running, int limit = 2000) {
  int n = 0;
  while (running() && n < limit) {
    f.frames(1);
    ++n;
  }
  return n;
}

TEST(Rush, PaysOnlyForFramesInWhichTheGameRuns) {
  GoalField g;
  ScoreKeeper& keeper = *g.spawner.keeper;
  keeper.ActivateRush();
  g.f->frames(60);
  EXPECT_EQ(earned(keeper), 60);
  {
    engine::Freeze pause;
    pause.hold();
    g.f->frames(600);  // ten seconds in the pause menu
    EXPECT_EQ(earned(keeper), 60);
    EXPECT_TRUE(g.power->VirazOradActivated);
  }
  g.f->frames(60);
  EXPECT_EQ(earned(keeper), 120);
  const int rest = framesWhile(*g.f, [&] { return g.power->VirazOradActivated; });
  EXPECT_EQ(earned(keeper), 120 + rest);
  EXPECT_LE(earned(keeper), 482);
}

TEST(Rush, ShufflesTheGoalsWhichStaySoUntilAPowerEnds) {
  GoalField g;
  const std::array<int, 4> home{0, 1, 2, 3};
  std::set<std::array<int, 4>> arrangements;
  for (int rush = 0; rush < 6; ++rush) {
    g.spawner.keeper->ActivateRush();
    const std::array<int, 4> shuffled = g.types();
    EXPECT_EQ(std::set<int>(shuffled.begin(), shuffled.end()).size(), 4u) << "each type on one goal";
    arrangements.insert(shuffled);
    framesWhile(*g.f, [&] { return g.power->VirazOradActivated; });
    EXPECT_EQ(g.types(), shuffled) << "the end of the rush leaves the goals as they are";
  }
  EXPECT_GT(arrangements.size(), 1u);

  // A rush during a colour power shuffles at once; the power's end brings the goals home.
  g.power->ActivateSuperPower(1);
  EXPECT_EQ(g.types(), (std::array<int, 4>{1, 1, 1, 1}));
  g.spawner.keeper->ActivateRush();
  const std::array<int, 4> during = g.types();
  EXPECT_EQ(std::set<int>(during.begin(), during.end()).size(), 4u);
  framesWhile(*g.f, [&] { return g.power->ColorPowerActivated; });
  EXPECT_EQ(g.types(), home);
}

TEST(SuperPower, EveryPowerAndRushRunsItsFullEightSeconds) {
  GoalField g;
  const auto power = [&] { return g.power->ColorPowerActivated; };
  const auto rush = [&] { return g.power->VirazOradActivated; };
  g.power->ActivateSuperPower(2);
  const int firstPower = framesWhile(*g.f, power);
  g.power->ActivateSuperPower(0);
  EXPECT_EQ(framesWhile(*g.f, power), firstPower);
  EXPECT_GE(firstPower, 480);
  EXPECT_LE(firstPower, 482);

  engine::SceneObject& rushIcon = g.f->scene().createObject("RushIcon");
  const engine::Image& rushImage = rushIcon.addComponent<engine::Image>();
  g.power->RushIcon = rushIcon;
  g.spawner.keeper->ActivateRush();
  EXPECT_EQ(rushImage.color, SuperPower::kLitTint);
  const int firstRush = framesWhile(*g.f, rush);
  EXPECT_EQ(rushImage.color, SuperPower::kGreyTint);
  g.spawner.keeper->ActivateRush();
  EXPECT_EQ(framesWhile(*g.f, rush), firstRush);
  EXPECT_GE(firstRush, 480);
  EXPECT_LE(firstRush, 481);
}

// The power's HUD: an icon with an image per colour (red's hidden) and the intro overlay.
struct PowerHud {
  std::array<engine::Image*, 4> icon{};  // blue, yellow, green, red
  PowerIntroFinished* intro = nullptr;

  explicit PowerHud(GoalField& g) {
    engine::Scene& scene = g.f->scene();
    SuperPower& power = *g.power;
    std::array<engine::Handle<engine::SceneObject>*, 4> slots{&power.BlueIcon, &power.YellowIcon, &power.GreenIcon,
                                                              &power.RedIcon};
    for (int i = 0; i < 4; ++i) {
      engine::SceneObject& object = scene.createObject("Icon");
      icon[i] = &object.addComponent<engine::Image>();
      *slots[i] = object;
    }
    power.RedIcon->setActive(false);
    engine::SceneObject& overlay = scene.createObject("PowerIntro");
    overlay.setActive(false);
    intro = &overlay.addComponent<PowerIntroFinished>();
    power.PowerIntroObj = overlay;
    power.PowerIntro = *intro;
  }
  bool lit(int i) const { return icon[i]->color == SuperPower::kLitTint; }
};

TEST(SuperPower, TheIntroFreezesThePowerWhichThenRunsEightSecondsWithItsIconLit) {
  GoalField g;
  PowerHud hud(g);
  g.power->ActivateSuperPower(1);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(hud.lit(1));
  EXPECT_FALSE(hud.icon[3]->object().activeSelf()) << "only red's power shows its icon";
  g.f->frames(900);  // the intro may take its time: the power's 8 s have not begun
  EXPECT_TRUE(g.power->ColorPowerActivated);
  EXPECT_EQ(g.types(), (std::array<int, 4>{1, 1, 1, 1}));

  hud.intro->OnFinish();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  g.f->frames(300);
  g.power->ActivateSuperPower(3);  // red, five seconds in: both icons stay lit to the end
  hud.intro->OnFinish();
  EXPECT_TRUE(hud.icon[3]->object().activeSelf());
  EXPECT_TRUE(hud.lit(1) && hud.lit(3));
  const int rest = framesWhile(*g.f, [&] { return g.power->ColorPowerActivated; });
  EXPECT_NEAR(rest, 180, 2);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(hud.lit(i)) << "icon " << i;
  EXPECT_EQ(g.types(), (std::array<int, 4>{0, 1, 2, 3}));

  g.power->ActivateSuperPower(7);  // no colour of that type
  EXPECT_FALSE(g.power->ColorPowerActivated);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(ScoreRule, CountsEachDeliveryUnderItsColoursStatistic) {
  GoalField g;
  g.spawner.keeper->score = 100;  // so the miss breaks the keeper's streak and no rush starts
  for (int type = 0; type < 3; ++type)
    for (int i = 0; i <= type; ++i) g.deliver(type, type);
  g.deliver(3, 0);  // a miss counts nowhere
  for (int i = 0; i < 4; ++i) g.deliver(3, 3);
  ASSERT_EQ(g.spawner.keeper->rushes(), 0);
  const struct { const char* key; int count; } expected[] = {
      {"BlueBlobsCollected", 1}, {"YellowBlobsCollected", 2}, {"GreenBlobsCollected", 3}, {"RedBlobsCollected", 4}};
  for (const auto& e : expected) EXPECT_EQ(g.prefs.getInt(e.key), e.count) << e.key;

  // The eighth in a row starts the rush, which shuffles the goals inside that very delivery;
  // over these seeds the shuffle takes blue off the first goal more than once.
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    GoalField eight(-1.5f, seed);
    for (int i = 0; i < 8; ++i) eight.deliver(0, 0);
    EXPECT_EQ(eight.prefs.getInt("BlueBlobsCollected"), 8) << "seed " << seed;
  }

  // A count already at the top of what the store holds stays there.
  GoalField full;
  full.prefs.setInt("GreenBlobsCollected", std::numeric_limits<int>::max());
  full.deliver(2, 2);
  EXPECT_EQ(full.prefs.getInt("GreenBlobsCollected"), std::numeric_limits<int>::max());
}

// A spawner whose first blob has dropped; frames of no time keep the field still.
struct Spawner {
  SpawnerField field;
  EngineFixture f{field.builder()};
  BlobCreator& creator = *field.creator;
  Spawner() { f.frames(1, 0.0f); }
};

TEST(BlobCreator, DropsDuringAPowerTakeItsColourAndTrailButNotItsMass) {
  Spawner s;
  s.creator.ActivateSuperPower(1);
  s.creator.setTimer(400.0f);
  s.f.frames(1, 0.0f);
  ASSERT_EQ(s.creator.getSpawnCount(), 7);
  for (std::size_t i = 1; i < s.creator.spawns().size(); ++i) {
    const engine::SceneObject& blob = *s.creator.spawns()[i];
    EXPECT_EQ(blob.getComponent<Blob>()->getType(), 1) << "drop " << i;
    EXPECT_EQ(blob.getComponent<engine::MeshRenderer>()->material.color(), s.creator.colors()[1]);
    EXPECT_TRUE(blob.getComponent<engine::Trail>()->emitting());
    EXPECT_NE(blob.getComponent<engine::RigidBody2D>()->mass(), 2.5f);
  }

  s.creator.DeactivateSuperPower();
  for (const auto& blob : std::vector(s.creator.spawns())) s.creator.destroySpecific(*blob);
  s.f.frames(2, 0.0f);  // an empty field gets one drop, the next pass tops up
  ASSERT_EQ(s.creator.getSpawnCount(), 7);
  std::set<int> types;
  for (const auto& blob : s.creator.spawns()) {
    types.insert(blob->getComponent<Blob>()->getType());
    EXPECT_FALSE(blob->getComponent<engine::Trail>()->emitting());
  }
  EXPECT_GT(types.size(), 1u);
}

TEST(BlobCreator, ScheduleStandsStillWithoutSupplyAndResumesAfterAContinue) {
  Spawner s;
  s.creator.setTimer(20.0f);
  s.creator.BallsLeft = 0;
  s.f.frames(180);  // the last blob falls out and the offer shows
  EXPECT_FLOAT_EQ(s.creator.timer(), 20.0f);
  ASSERT_TRUE(s.creator.offerShowing());
  s.creator.KeepGoing();
  s.f.frames(60);
  EXPECT_NEAR(s.creator.timer(), 21.0f, 0.02f);
}

TEST(BlobCreator, BlobsLeaveTheFieldOnlyBelowEight) {
  const struct { float y; int fallen; } cases[] = {{-7.99f, 0}, {-8.0f, 0}, {-8.01f, 1}, {-30.0f, 1}};
  for (const auto& c : cases) {
    Spawner s;
    s.creator.BallsLeft = 0;
    s.creator.spawns()[0]->setPosition({0.0f, c.y, 0.0f});
    s.f.frames(1, 0.0f);
    EXPECT_EQ(s.creator.blobsFallen(), c.fallen) << "y " << c.y;
    EXPECT_EQ(s.creator.getSpawnCount(), 1 - c.fallen) << "y " << c.y;
  }
}

}  // namespace
}  // namespace blobfall

#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/mesh_renderer.h"
#include "play/blob.h"
#include "play/blob_creator.h"
#include "play/goal_creator2.h"
#include "play/score_keeper.h"
#include "play/score_rule.h"
#include "play/super_power.h"
#include "play_field_fixture.h"
#include "scenes/field_templates.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using testing_support::EngineFixture;

// The spawner field plus four goals side by side and the power controller.
struct GoalField {
  SpawnerField spawner;
  GoalCreator2* goals = nullptr;
  SuperPower* power = nullptr;
  std::array<engine::SceneObject*, 4> goal{};
  std::unique_ptr<EngineFixture> f;

  explicit GoalField(float secondGoalX = -1.5f) {
    f = std::make_unique<EngineFixture>([this, secondGoalX](engine::Scene& scene) {
      spawner.builder()(scene);
      engine::SceneObject& m = *scene.find("GameManager");
      goals = &m.addComponent<GoalCreator2>();
      power = &m.addComponent<SuperPower>();
      goals->color_1 = {48, 48, 48};
      goals->color_4 = {255, 255, 255};
      goals->blobCreator = *spawner.creator;
      goals->scoreKeeper = *spawner.keeper;
      power->blobCreator = *spawner.creator;
      power->goalCreator = *goals;
      power->scoreKeeper = *spawner.keeper;
      spawner.keeper->superPower = *power;
      const engine::Prefab prefab = makeGoalTemplate(false);
      const float xs[4] = {-4.5f, secondGoalX, 1.5f, 4.5f};
      for (int i = 0; i < 4; ++i) {
        goal[i] = &scene.instantiate(prefab, {xs[i], -6.0f, 0.0f});
        goals->SetGoal(*goal[i]);
      }
    });
    f->frames(1, 0.0f);
    for (const auto& blob : std::vector(spawner.creator->spawns())) spawner.creator->destroySpecific(*blob);
    spawner.creator->BallsLeft = 0;
    spawner.keeper->BallsNeeded = 1000;
  }
  ScoreRule& rule(int i) { return *goal[i]->getComponent<ScoreRule>(); }
  /// A blob of `type`, judged by goal `i` as if its capsule had just entered.
  void deliver(int i, int type) {
    engine::Prefab prefab = makeBlobTemplate(false);
    engine::SceneObject& blob = f->scene().instantiate(prefab, {20.0f, 20.0f, 0.0f});
    blob.getComponent<Blob>()->setType(type);
    rule(i).onTriggerEnter(*blob.getComponent<engine::CapsuleCollider2D>());
    f->frames(1);
  }
};

TEST(GoalCreator2, FillsFourSlotsThenRefusesAndLowersColoursBy48) {
  GoalField g;
  EXPECT_FALSE(g.goals->SetGoal(g.f->scene().createObject("Fifth")));
  EXPECT_EQ(g.goals->goal_4.get(), g.goal[3]);
  EXPECT_EQ(g.rule(2).type, 2);
  const engine::Color black = g.goal[0]->getComponentInChildren<engine::MeshRenderer>()->material.colorProperty("_Color");
  EXPECT_EQ(black, (engine::Color{0, 0, 0, 1}));
  const engine::Color light = g.goal[3]->getComponentInChildren<engine::MeshRenderer>()->material.colorProperty("_EmissionColor");
  EXPECT_NEAR(light.r, 0.812f, 0.001f);
}

TEST(GoalCreator2, SetGoalTellsWhenTheFourAreComplete) {
  GoalCreator2 creator;
  engine::Scene scene;
  std::vector<bool> answers;
  for (int i = 0; i < 5; ++i) answers.push_back(creator.SetGoal(scene.createObject("g")));
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, false}));
}

TEST(ScoreRule, OnlyABlobsCapsuleIsJudgedAndOnlyOnce) {
  GoalField g;
  engine::SceneObject& fake = g.f->scene().createObject("Fake");
  fake.addComponent<Blob>();
  auto& circle = fake.addComponent<engine::CircleCollider2D>();
  g.rule(0).onTriggerEnter(circle);
  EXPECT_EQ(g.rule(0).judged(), 0);

  // A real blob falling into the blue goal: its points touch first, the capsule counts.
  engine::SceneObject& real = g.f->scene().instantiate(makeBlobTemplate(false), {-4.5f, -3.0f, 0.0f});
  real.setLocalScale({1.4f, 1.4f, 0});
  real.getComponent<Blob>()->setType(0);
  g.f->frames(90);
  EXPECT_EQ(g.rule(0).judged(), 1);
  EXPECT_EQ(g.rule(0).correct(), 1);
  EXPECT_EQ(g.spawner.keeper->BallsPut, 1);
}

TEST(ScoreRule, BlobTouchingTwoGoalsInOneStepIsJudgedByTheFirstOnly) {
  GoalField g(-4.5f);  // the second goal sits on the first
  engine::SceneObject& blob = g.f->scene().instantiate(makeBlobTemplate(false), {-4.5f, -3.0f, 0.0f});
  blob.setLocalScale({1.4f, 1.4f, 0});
  blob.getComponent<Blob>()->setType(0);
  g.f->frames(90);
  EXPECT_EQ(g.rule(0).judged() + g.rule(1).judged(), 1);
  EXPECT_EQ(g.rule(0).doubleJudged() + g.rule(1).doubleJudged(), 0);
}

TEST(ScoreRule, EightInARowStartAPowerSevenMoreAfterAMiss) {
  GoalField g;
  for (int i = 0; i < 4; ++i) g.deliver(0, 0);
  g.deliver(0, 3);  // a red blob in the blue goal
  EXPECT_EQ(g.rule(0).lastTypeCounter, 0);
  for (int i = 0; i < 6; ++i) g.deliver(0, 0);
  EXPECT_EQ(g.power->powersStarted(), 0);
  g.deliver(0, 0);
  EXPECT_EQ(g.power->powersStarted(), 1);
  EXPECT_TRUE(g.power->BlueActive);
}

TEST(ScoreRule, WrongDeliveryAtScoreZeroStillResetsTheStreak) {
  GoalField g;
  for (int i = 0; i < 3; ++i) g.deliver(1, 1);
  g.spawner.keeper->score = 0;
  g.spawner.keeper->pointsToAdd = 0;
  g.deliver(1, 2);
  EXPECT_EQ(g.spawner.keeper->score, 0);
  EXPECT_EQ(g.rule(1).lastTypeCounter, 0);
  EXPECT_EQ(g.rule(1).lastType, 1);
}

TEST(SuperPower, SecondPowerFiveSecondsInEndsThreeSecondsLater) {
  GoalField g;
  g.power->ActivateSuperPower(0);
  g.f->frames(300);  // 5 s
  g.power->ActivateSuperPower(3);
  EXPECT_TRUE(g.power->RedActive);
  EXPECT_FALSE(g.power->BlueActive);
  EXPECT_EQ(g.rule(2).type, 3);
  g.f->frames(170);
  EXPECT_TRUE(g.power->ColorPowerActivated);
  g.f->frames(15);
  EXPECT_FALSE(g.power->ColorPowerActivated);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.rule(i).type, i);
}

TEST(SuperPower, RushShufflesGoalsAndItsLastFrameStillPays) {
  GoalField g;
  g.spawner.keeper->ActivateRush();
  std::array<bool, 4> seen{};
  for (int i = 0; i < 4; ++i) seen[g.rule(i).type] = true;
  EXPECT_EQ(seen, (std::array<bool, 4>{true, true, true, true}));
  int frames = 0;
  while (g.power->VirazOradActivated) {
    g.f->frames(1);
    ++frames;
  }
  EXPECT_FALSE(g.spawner.keeper->VirazOradActivated);
  // One pending point per frame of the rush, the ending frame included.
  g.f->frames(30);
  EXPECT_EQ(g.spawner.keeper->score, frames);
}

}  // namespace
}  // namespace blobfall

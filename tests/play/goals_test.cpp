/*
 * Checks how four goals judge the blobs that reach them and what follows from the verdict. A goal
 * compares the blob's type with its own: a right one lengthens the goal's streak, and a long
 * enough streak starts a colour power, while a miss sets the streak back and costs points. Each
 * goal's normal type is its index, and powers and rushes change those types for a while. Some
 * tests run frames so that physics carries the blob in; others call onTriggerEnter themselves to
 * fix the order of contacts.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "play/miss_mark.h"
#include "play_field_fixture.h"

namespace blobfall {
namespace {

TEST(GoalCreator2, FillsFourSlotsThenRefusesAndLowersColoursBy48) {
  GoalField g;
  EXPECT_FALSE(g.goals->SetGoal(g.f->scene().createObject("Fifth")));
  EXPECT_EQ(g.goals->goal_4.get(), g.goal[3]);
  EXPECT_EQ(g.rule(2).type, 2);
  const engine::Color black = g.goal[0]->getComponentInChildren<engine::MeshRenderer>()->material.colorProperty("_Color");
  EXPECT_EQ(black, (engine::Color{0, 0, 0, 1}));
  const engine::Color light = g.goal[3]->getComponentInChildren<engine::MeshRenderer>()->material.colorProperty("_EmissionColor");
  // 207 / 255 is 0.812: a full channel of 255 after losing 48.
  EXPECT_NEAR(light.r, 0.812f, 0.001f);
}

// True marks the call that fills the last slot, not the state of being full: the fourth call
// answers true, the refused fifth false again.
TEST(GoalCreator2, SetGoalTellsWhenTheFourAreComplete) {
  GoalCreator2 creator;
  engine::Scene scene;
  std::vector<bool> answers;
  for (int i = 0; i < 5; ++i) answers.push_back(creator.SetGoal(scene.createObject("g")));
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, false}));
}

// The fake carries a Blob component, yet its circle must not count: the kind of collider decides,
// not just the object it belongs to.
TEST(ScoreRule, OnlyABlobsCapsuleIsJudgedAndOnlyOnce) {
  GoalField g;
  engine::SceneObject& fake = g.f->scene().createObject("Fake");
  fake.addComponent<Blob>();
  auto& circle = fake.addComponent<engine::CircleCollider2D>();
  g.rule(0).onTriggerEnter(circle);
  EXPECT_EQ(g.rule(0).judged(), 0);

  // A real blob falling into the blue goal: its points touch first, the capsule counts.
  engine::SceneObject& real = g.f->scene().instantiate(makeBlobTemplate(g.f->scene().sounds(), false),
                                                       {-4.5f, -3.0f, 0.0f});
  real.setLocalScale({1.4f, 1.4f, 0});
  real.getComponent<Blob>()->setType(0);
  g.f->frames(90);
  EXPECT_EQ(g.rule(0).judged(), 1);
  EXPECT_EQ(g.rule(0).correct(), 1);
  EXPECT_EQ(g.spawner.keeper->BallsPut, 1);
}

TEST(ScoreRule, BlobTouchingTwoGoalsInOneStepIsJudgedByTheFirstOnly) {
  GoalField g(-4.5f);  // the second goal sits on the first
  engine::SceneObject& blob = g.f->scene().instantiate(makeBlobTemplate(g.f->scene().sounds(), false),
                                                       {-4.5f, -3.0f, 0.0f});
  blob.setLocalScale({1.4f, 1.4f, 0});
  blob.getComponent<Blob>()->setType(0);
  g.f->frames(90);
  // The sum is checked because either goal may get its contact first; what matters is that one
  // verdict falls between them.
  EXPECT_EQ(g.rule(0).judged() + g.rule(1).judged(), 1);
  EXPECT_EQ(g.rule(0).doubleJudged() + g.rule(1).doubleJudged(), 0);
}

TEST(ScoreRule, TheSecondGoalABlobEntersLeavesItAlone) {
  GoalField g;
  for (int i : {0, 1}) g.rule(i).SetCreator({});  // nothing takes the blob away between the two
  // A score above 0 gives a wrongly counted miss something to take away. No frame runs before the
  // checks, so the score shows just what the two calls did to it.
  g.spawner.keeper->score = 100;
  engine::SceneObject& blob = g.f->scene().instantiate(makeBlobTemplate(g.f->scene().sounds(), false),
                                                       {20.0f, 20.0f, 0.0f});
  blob.getComponent<Blob>()->setType(0);
  auto& capsule = *blob.getComponent<engine::CapsuleCollider2D>();
  g.rule(0).onTriggerEnter(capsule);
  g.rule(1).onTriggerEnter(capsule);  // yellow would call it a miss
  EXPECT_EQ(g.rule(0).judged(), 1);
  EXPECT_EQ(g.rule(1).judged(), 0);
  EXPECT_EQ(g.spawner.keeper->BallsPut, 1);
  EXPECT_EQ(g.spawner.keeper->score, 100);
  EXPECT_EQ(g.spawner.keeper->counter, 1);
}

TEST(ScoreRule, EightInARowStartAPowerSevenMoreAfterAMiss) {
  GoalField eight;
  for (int i = 0; i < 7; ++i) eight.deliver(0, 0);
  EXPECT_EQ(eight.power->powersStarted(), 0);
  eight.deliver(0, 0);
  EXPECT_EQ(eight.power->powersStarted(), 1);
  EXPECT_TRUE(eight.power->BlueActive);

  // With points on the board the miss also breaks the keeper's streak, so no rush shuffles
  // the goals under the blue run.
  GoalField g;
  g.spawner.keeper->score = 100;
  for (int i = 0; i < 4; ++i) g.deliver(0, 0);
  g.deliver(0, 3);  // a red blob in the blue goal
  EXPECT_EQ(g.rule(0).lastTypeCounter, 0);
  // Without the reset, the four deliveries before the miss and four of these would make eight and
  // start a power here.
  for (int i = 0; i < 6; ++i) g.deliver(0, 0);
  EXPECT_EQ(g.power->powersStarted(), 0);
  g.deliver(0, 0);
  EXPECT_EQ(g.power->powersStarted(), 1);
  EXPECT_TRUE(g.power->BlueActive);
  EXPECT_EQ(g.spawner.keeper->rushes(), 0);
}

TEST(ScoreRule, WrongDeliveryAtScoreZeroStillResetsTheStreak) {
  GoalField g;
  for (int i = 0; i < 3; ++i) g.deliver(1, 1);
  // Both are cleared so that no points still waiting from the three right deliveries lift the
  // score off 0 before the miss.
  g.spawner.keeper->score = 0;
  g.spawner.keeper->pointsToAdd = 0;
  g.deliver(1, 2);
  EXPECT_EQ(g.spawner.keeper->score, 0);
  EXPECT_EQ(g.rule(1).lastTypeCounter, 0);
  // The miss clears the count but not the type: it stays 1 and does not become the wrong blob's 2.
  EXPECT_EQ(g.rule(1).lastType, 1);
}

TEST(ScoreRule, AWrongDeliveryShowsWhatItCostAtTheGoal) {
  GoalField g;
  engine::SceneObject& holder = g.f->scene().createObject("MissMark");
  auto& miss = holder.addComponent<MissMark>();
  miss.mark = g.f->scene().createObject("Mark", &holder);
  miss.label = miss.mark->addComponent<engine::Text>();
  miss.mark->setActive(false);
  for (int i = 0; i < 4; ++i) g.rule(i).missMark = miss;
  g.spawner.keeper->score = 0;
  g.deliver(1, 2);  // at 0 a miss costs nothing, and says nothing
  EXPECT_FALSE(miss.mark->activeSelf());
  g.spawner.keeper->score = 50;
  g.deliver(1, 2);
  EXPECT_TRUE(miss.mark->activeSelf());
  // The text starts with the minus sign U+2212, so a plain hyphen would not match.
  EXPECT_EQ(miss.label->text, "\u22122");
  miss.mark->setActive(false);
  // The flag is set directly because ActivateRush would also shuffle the goals, and goal 1 might
  // then take type 2 and make this delivery right.
  g.spawner.keeper->VirazOradActivated = true;  // the rush forgives misses
  g.deliver(1, 2);
  EXPECT_FALSE(miss.mark->activeSelf());
}

TEST(SuperPower, SecondPowerFiveSecondsInEndsThreeSecondsLater) {
  GoalField g;
  g.power->ActivateSuperPower(0);
  g.f->frames(300);  // 5 s
  g.power->ActivateSuperPower(3);
  EXPECT_TRUE(g.power->RedActive);
  EXPECT_FALSE(g.power->BlueActive);
  EXPECT_EQ(g.rule(2).type, 3);
  // At 60 frames a second, 170 frames are 2.83 s and the 15 that follow make 3.08 s, so the end
  // must fall in the quarter second around 3 s.
  g.f->frames(170);
  EXPECT_TRUE(g.power->ColorPowerActivated);
  EXPECT_TRUE(g.spawner.creator->superPowerActivated());
  g.f->frames(15);
  EXPECT_FALSE(g.power->ColorPowerActivated);
  EXPECT_FALSE(g.spawner.creator->superPowerActivated()) << "later drops take their own colours again";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.rule(i).type, i);
}

TEST(SuperPower, RushShufflesGoalsAndItsLastFrameStillPays) {
  GoalField g;
  g.spawner.keeper->ActivateRush();
  std::array<bool, 4> seen{};
  // Four goals can fill all four places only if no two share a type, so this proves the shuffle
  // neither repeats nor loses one.
  for (int i = 0; i < 4; ++i) seen[g.rule(i).type] = true;
  EXPECT_EQ(seen, (std::array<bool, 4>{true, true, true, true}));
  int frames = 0;
  while (g.power->VirazOradActivated) {
    g.f->frames(1);
    ++frames;
  }
  // The loop watches the power's flag; the keeper's own must have dropped by the same frame.
  EXPECT_FALSE(g.spawner.keeper->VirazOradActivated);
  // One pending point per frame of the rush, the ending frame included.
  g.f->frames(30);
  EXPECT_EQ(g.spawner.keeper->score, frames);
}

}  // namespace
}  // namespace blobfall

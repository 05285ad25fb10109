/*
 * Wires a score keeper to a coin creator, a star manager and a camera shake, and follows points
 * from a delivery to the score. addPoint() sets the value of a coin, a coin pays when it lands,
 * and points waiting in pointsToAdd move into score over several frames. Multiplier, stars and
 * progress bar are brought up to date during frames too, so most checks run frames after a call.
 * EndGame() instead settles the score within the call.
 */
#include "play/score_keeper.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera_rig.h"
#include "engine/ui/fill_bar.h"
#include "play/camera_shake.h"
#include "play/coin_creator.h"
#include "play/star_manager.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using testing_support::EngineFixture;

// The builder fills the raw pointers. They point to objects that belong to the scene inside f, so
// they are good only as long as that scene is loaded.
struct Keeper {
  ScoreKeeper* keeper = nullptr;
  CoinCreator* coins = nullptr;
  StarManager* stars = nullptr;
  CameraShake* shake = nullptr;
  engine::CameraRig* rig = nullptr;
  engine::SceneObject* collector = nullptr;
  std::unique_ptr<EngineFixture> f;

  Keeper() {
    f = std::make_unique<EngineFixture>([this](engine::Scene& scene) {
      engine::SceneObject& m = scene.createObject("GameManager");
      keeper = &m.addComponent<ScoreKeeper>();
      coins = &m.addComponent<CoinCreator>();
      stars = &m.addComponent<StarManager>();
      shake = &m.addComponent<CameraShake>();
      rig = &scene.createObject("Camera").addComponent<engine::CameraRig>();
      collector = &scene.createObject("Collector");
      collector->setPosition({0.3f, 9.7f, 0.0f});
      coins->collectorObject = *collector;
      coins->scoreKeeper = *keeper;
      coins->coinTemplate = {"Coin", nullptr, {1, 1, 1}};
      keeper->coinCreator = *coins;
      keeper->starManager = *stars;
      keeper->cameraShake = *shake;
      shake->VirtualCamera = *rig;
      // More than the twelve deliveries of the streak test, so that test stays short of the quota.
      keeper->BallsNeeded = 20;
    });
    f->frames(1);
  }
  /// Frames until every coin has landed and its points are counted.
  void settle() { f->frames(60); }
};

TEST(ScoreKeeper, StreakSetsCoinValuesTiersShakesAndTheRush) {
  engine::LogCapture log;
  Keeper k;
  std::vector<int> values;
  for (int i = 0; i < 12; ++i) {
    k.keeper->addPoint(10, {0, -6, 0});
    // Read before the frame runs, so this is the value set by this very delivery. The sixth is the
    // first worth 20 and the eleventh the first worth 30.
    values.push_back(k.coins->pointCount);
    k.f->frames(1);
    EXPECT_EQ(k.keeper->rushes(), i >= 7 ? 1 : 0) << "delivery " << i + 1;
  }
  const std::vector<int> expected{10, 10, 10, 10, 10, 20, 20, 20, 20, 20, 30, 30};
  EXPECT_EQ(values, expected);
  // One shake for each rise, from 1x to 2x and from 2x to 3x.
  EXPECT_EQ(log.count("Activating camera shaker!"), 2);
  EXPECT_EQ(k.keeper->BallsPut, 12);
  k.keeper->counter = 0;  // the streak broken: back to 1x without a shake
  k.f->frames(1);
  EXPECT_EQ(k.keeper->multiplier, 1);
  EXPECT_EQ(log.count("Activating camera shaker!"), 2);
}

TEST(ScoreKeeper, WrongDeliveryAtZeroChangesNothingAtOneGoesNegative) {
  Keeper k;
  // No frame runs in this test, so every value below comes from removePoint() alone. At score 0
  // the call leaves even the streak in counter alone; at 1 it takes the full 2 without stopping at
  // zero.
  k.keeper->counter = 3;
  k.keeper->removePoint(2);
  EXPECT_EQ(k.keeper->score, 0);
  EXPECT_EQ(k.keeper->counter, 3);
  k.keeper->score = 1;
  k.keeper->removePoint(2);
  EXPECT_EQ(k.keeper->score, -1);
  EXPECT_EQ(k.keeper->counter, 0);
  k.keeper->score = 10;
  k.keeper->ActivateVirazOrad();
  k.keeper->removePoint(2);
  EXPECT_EQ(k.keeper->score, 10);
}

// Halves are rounded up. With 30 pending, 15 move and leave 15, then 8 leave 7, 4 leave 3, 2 leave
// 1, and the last 1 moves. Rounding down would keep that last point pending for good.
TEST(ScoreKeeper, PendingPointsMoveTheLargerHalfEachFrame) {
  const struct { int pending; std::vector<int> perFrame; } cases[] = {
      {1, {1}}, {2, {1, 1}}, {3, {2, 1}}, {30, {15, 8, 4, 2, 1}}};
  for (const auto& c : cases) {
    Keeper k;
    k.keeper->addPointsToAdd(c.pending);
    std::vector<int> seen;
    while (k.keeper->pointsToAdd > 0) {
      const int before = k.keeper->score;
      k.f->frames(1);
      seen.push_back(k.keeper->score - before);
    }
    EXPECT_EQ(seen, c.perFrame) << c.pending;
  }
}

TEST(ScoreKeeper, StarLightsOnceAtItsThreshold) {
  Keeper k;
  engine::SceneObject& lit = k.f->scene().createObject("Star1");
  lit.setActive(false);
  k.stars->star1 = lit;
  k.keeper->star1Score = 300;
  k.keeper->score = 290;
  k.keeper->addPoint2(10);
  k.f->frames(1);
  // Of the 10 pending points only 5 have moved, which makes 295. The next frames move 3, 1 and 1
  // to reach exactly 300, and that is enough for the star.
  EXPECT_LT(k.keeper->score, 300);
  k.f->frames(5);
  EXPECT_EQ(k.keeper->score, 300);
  EXPECT_TRUE(lit.activeSelf());
  EXPECT_EQ(k.stars->ActiveAmount(), 1);
  // Takes the score to 298, so the 5 points that follow cross 300 a second time. The star must not
  // be counted again.
  k.keeper->removePoint(2);
  k.keeper->addPoint2(5);
  k.f->frames(5);
  EXPECT_EQ(k.keeper->score, 303);
  EXPECT_EQ(k.stars->ActiveAmount(), 1);
}

TEST(ScoreKeeper, EachThresholdLightsItsOwnStar) {
  Keeper k;
  // Pointers to the star manager's own handle fields, so assigning through a slot in the loop
  // below sets the field itself.
  std::array<engine::Handle<engine::SceneObject>*, 3> slots{&k.stars->star1, &k.stars->star2, &k.stars->star3};
  std::array<engine::SceneObject*, 3> lit{};
  for (int i = 0; i < 3; ++i) {
    lit[i] = &k.f->scene().createObject("Star");
    lit[i]->setActive(false);
    *slots[i] = *lit[i];
  }
  k.keeper->star1Score = 10;
  k.keeper->star2Score = 20;
  k.keeper->star3Score = 30;
  // The points add up over the steps to 15, 25 and 30. The last total equals star3Score, so
  // reaching a threshold lights its star.
  const struct { int points; std::array<bool, 3> lit; } steps[] = {
      {15, {true, false, false}}, {10, {true, true, false}}, {5, {true, true, true}}};
  for (const auto& step : steps) {
    k.keeper->addPoint2(step.points);
    k.settle();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lit[i]->activeSelf(), step.lit[i]) << "star " << i + 1 << " at " << k.keeper->score;
  }
  EXPECT_EQ(k.stars->ActiveAmount(), 3);
}

TEST(ScoreKeeper, QuotaShowsLevelCompleteAndFillsTheBar) {
  Keeper k;
  engine::SceneObject& complete = k.f->scene().createObject("LevelComplete");
  complete.setActive(false);
  k.keeper->LevelComplete = complete;
  auto& bar = k.f->scene().createObject("Progress").addComponent<engine::FillBar>();
  k.keeper->LevelProgressBar = bar;
  k.keeper->BallsNeeded = 4;
  // put is the total delivered so far, not the number to add: the steps deliver one, two and one
  // more. With four needed, each delivery is worth 25 percent.
  const struct { int put; float percent; bool complete; } steps[] = {{1, 25.0f, false}, {3, 75.0f, false}, {4, 100.0f, true}};
  for (const auto& step : steps) {
    while (k.keeper->BallsPut < step.put) k.keeper->addPoint(10, {0, -6, 0});
    k.f->frames(1);
    EXPECT_FLOAT_EQ(bar.value(), step.percent) << step.put;
    EXPECT_EQ(complete.activeSelf(), step.complete) << step.put;
  }
}

TEST(ScoreKeeper, LevelRules) {
  // The 5 and 9 set before each call show up again where SetLevel() leaves a field alone, as
  // levels 0 and 2 do with both. Level 1 changes only the quota, star3Score changes from level 3
  // and the quota again from 8. The pairs 20 and 21, 100 and 101, 150 and 151 stand on either side
  // of a step in the quota.
  const struct { int level; int quota; int star3; } cases[] = {
      {0, 5, 9},     {1, 12, 9},    {2, 5, 9},     {3, 5, 1111},  {5, 5, 1111},  {7, 5, 1111},   {8, 23, 1111},
      {20, 23, 1111}, {21, 24, 1111}, {150, 26, 1111}, {151, 27, 1111}, {100, 25, 1111}, {101, 26, 1111},
  };
  for (const auto& c : cases) {
    ScoreKeeper keeper;
    keeper.BallsNeeded = 5;
    keeper.star3Score = 9;
    keeper.SetLevel(c.level);
    EXPECT_EQ(keeper.BallsNeeded, c.quota) << c.level;
    EXPECT_EQ(keeper.star3Score, c.star3) << c.level;
  }
}

TEST(CoinCreator, EveryCoinPaysItsOwnValueAtItsOwnDestination) {
  Keeper k;
  k.coins->CreateCoin({-3, -6, 0}, 10);
  k.f->frames(6);  // 0.1 s later the collector moves and a bigger coin leaves
  k.collector->setPosition({2.0f, 9.0f, 0.0f});
  k.coins->CreateCoin({3, -6, 0}, 20);
  EXPECT_EQ(k.coins->coinsInFlight(), 2);
  EXPECT_NE(k.f->scene().find("Coin(Clone)"), nullptr);
  k.settle();
  // 10 and 20. If a landing coin paid the latest value instead of its own, the sum would be 40.
  EXPECT_EQ(k.keeper->score, 30);
  EXPECT_EQ(k.coins->coinsCredited(), 2);
  EXPECT_EQ(k.coins->coinsInFlight(), 0);
  EXPECT_EQ(k.f->scene().find("Coin(Clone)"), nullptr) << "a landed coin is gone";
}

TEST(CoinCreator, CoinsLandingTogetherAllPayInThatFrame) {
  Keeper k;
  for (int i = 0; i < 3; ++i) k.coins->CreateCoin({static_cast<float>(i), -6, 0}, 10);
  // The loop stops at the first frame that credits a coin, so finding all three credited means
  // that they paid in the same frame. The limit of 60 ends the wait if none lands.
  int frames = 0;
  while (k.coins->coinsCredited() == 0 && frames++ < 60) k.f->frames(1);
  EXPECT_EQ(k.coins->coinsCredited(), 3);
  // Some of the points may already have moved into score in the landing frame, so only the sum is
  // fixed.
  EXPECT_EQ(k.keeper->pointsToAdd + k.keeper->score, 30);
}

TEST(ScoreKeeper, EndGameCountsCoinsInFlightAndPendingPointsAtOnce) {
  Keeper k;
  engine::SceneObject& lit = k.f->scene().createObject("Star1");
  lit.setActive(false);
  k.stars->star1 = lit;
  k.keeper->star1Score = 40;
  k.keeper->addPoint2(15);
  k.coins->CreateCoin({0, -6, 0}, 30);
  // No frame has run since the two calls above, so 15 points are pending and 30 are in the air.
  // Neither reaches the threshold of 40 alone; together they make 45.
  k.keeper->EndGame();
  EXPECT_EQ(k.keeper->score, 45);
  EXPECT_TRUE(lit.activeSelf());
  k.settle();  // the coin still lands, but pays nothing twice
  EXPECT_EQ(k.keeper->score, 45);
  EXPECT_EQ(k.coins->coinsCredited(), 1);
  // After the end new points are ignored. Three frames would have moved 9 of these 10.
  k.keeper->addPoint2(10);
  k.f->frames(3);
  EXPECT_EQ(k.keeper->score, 45);
}

TEST(CameraShake, RestartsOnASecondShakeAndLeavesTheFrequency) {
  Keeper k;
  k.shake->ShakeIt();
  k.f->frames(12);  // 0.2 s
  k.shake->ShakeIt();
  k.f->frames(12);
  // 0.4 s after the first shake but 0.2 s after the second. A shake lasts 0.3 s, so only a restart
  // keeps it going here. Eight frames later 0.33 s have passed and it is over, so the second shake
  // replaced the remaining time and did not add to it.
  EXPECT_FLOAT_EQ(k.rig->noise().amplitudeGain, 1.2f);
  k.f->frames(8);
  EXPECT_FLOAT_EQ(k.rig->noise().amplitudeGain, 0.0f);
  EXPECT_FLOAT_EQ(k.rig->noise().frequencyGain, 2.0f);
}

TEST(CameraShake, CountsGameTimeSoAFrozenGameKeepsShaking) {
  Keeper k;
  k.shake->ShakeIt();
  {
    engine::Freeze intro;
    intro.hold();
    k.f->frames(60);
    EXPECT_FLOAT_EQ(k.rig->noise().amplitudeGain, 1.2f);
    // Still the full 0.3 after 60 frozen frames: the field holds the time left, which only game
    // time uses up.
    EXPECT_FLOAT_EQ(k.shake->ShakeElapsedTime, 0.3f);
  }
  // The freeze ended with its block. 17 frames are 0.283 s, just short of 0.3, and three more make
  // 0.333. The checks avoid frame 18, where rounding could decide the result.
  k.f->frames(17);
  EXPECT_FLOAT_EQ(k.rig->noise().amplitudeGain, 1.2f);
  k.f->frames(3);
  EXPECT_FLOAT_EQ(k.rig->noise().amplitudeGain, 0.0f);
}

}  // namespace
}  // namespace blobfall

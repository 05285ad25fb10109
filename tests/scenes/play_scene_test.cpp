/*
 * Steps the built play scene through a set number of frames and then checks the state it reached:
 * a power's intro that stops game time, a bot's play, a declined offer and a repeated run. Each
 * test makes its own EngineFixture from a scene builder, finds components through only(), and
 * reads their counters. The bots go in through the options before the scene is built.
 */
#include "scenes/play_scene.h"

#include <gtest/gtest.h>

#include "bots/play_bots.h"
#include "engine/core/time.h"
#include "play/blob_creator.h"
#include "play/coin_creator.h"
#include "play/score_keeper.h"
#include "play/super_power.h"
#include "scenes/scene_catalog.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using testing_support::EngineFixture;

// Expects exactly one T in the scene, so a second creator or keeper fails the test instead of
// being passed over.
template <class T>
T& only(engine::Scene& scene) {
  const auto all = scene.findAll<T>();
  EXPECT_EQ(all.size(), 1u);
  return *all.front();
}

TEST(PlayScene, PowerIntroFreezesTheGameAndEndsOnRealTime) {
  EngineFixture f([](engine::Scene& scene) { buildPlayScene(scene, {}); });
  f.frames(30);
  ScoreKeeper& keeper = only<ScoreKeeper>(f.scene());
  SuperPower& power = only<SuperPower>(f.scene());
  keeper.ActivateSuperPower(2);
  f.frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  const double frozenAt = engine::Time::time();
  const engine::Vec3 blobAt = only<BlobCreator>(f.scene()).spawns().front()->position();
  f.frames(60);  // a second of real time: the game stands still, the intro plays on
  EXPECT_EQ(engine::Time::time(), frozenAt);
  EXPECT_EQ(only<BlobCreator>(f.scene()).spawns().front()->position(), blobAt);
  EXPECT_EQ(power.timer, 0.0f);
  // With the second above this makes about two seconds of real time, by which the intro must be
  // over.
  f.frames(60);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(power.PowerIntroObj->activeSelf());
  EXPECT_TRUE(power.GreenActive);
}

TEST(PlayScene, TheBotPlaysTheWholeRoadOfABlob) {
  RunOptions options;
  options.bots = playBots(false);
  engine::SceneList list = buildSceneList(options);
  EngineFixture f(list.byIndex[1], 7);
  f.frames(3600);
  int correct = 0;
  for (auto* creator : f.scene().findAll<BlobCreator>()) EXPECT_GE(creator->blobsDropped(), 10);
  CoinCreator& coins = only<CoinCreator>(f.scene());
  ScoreKeeper& keeper = only<ScoreKeeper>(f.scene());
  correct = keeper.BallsPut;
  EXPECT_GE(correct, 8);
  // A coin still flying is not credited yet, so both numbers together must match the correct
  // deliveries.
  EXPECT_EQ(coins.coinsCredited() + coins.coinsInFlight(), correct);
  // Allows for 60 lost points: 8 correct deliveries must leave at least 20.
  EXPECT_GE(keeper.getScore(), 10 * correct - 2 * 30);
}

TEST(PlayScene, TheBotDeclinesTheContinueOfferLikeAPlayer) {
  PlaySceneOptions options;
  options.bots = playBots(false);
  // Two blobs for a quota of twenty: the offer must come, and only its decline ends the level.
  EngineFixture f([options](engine::Scene& scene) {
    buildPlayScene(scene, options);
    only<BlobCreator>(scene).BallsLeft = 2;
    only<ScoreKeeper>(scene).BallsNeeded = 20;
  });
  BlobCreator& creator = only<BlobCreator>(f.scene());
  for (int i = 0; i < 3600 && !creator.gameEnded(); ++i) f.frames(1);
  EXPECT_EQ(creator.offersShown(), 1);
  EXPECT_TRUE(creator.gameEnded());
}

// Both runs build everything anew from seed 11, so a difference means state or chance from outside
// the seed.
TEST(PlayScene, AHeadlessRunRepeatsExactly) {
  auto run = [] {
    RunOptions options;
    options.bots = playBots(false);
    engine::SceneList list = buildSceneList(options);
    EngineFixture f(list.byIndex[1], 11);
    f.frames(1200);
    nlohmann::json summary;
    summarizeScene(f.scene(), summary);
    return summary;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace blobfall

// The whole headless frame of the crowded play scene (seven blobs in play, four goals, the
// HUD and coins in flight) against the physics step alone of the same world. The ratio of
// the two is the cost of everything the game does beside physics.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/fingers.h"
#include "engine/physics/physics_world.h"
#include "scenes/scene_catalog.h"

namespace {

constexpr int kWarmUpFrames = 600;  // until seven blobs are in play and coins fly

std::unique_ptr<engine::Engine> crowdedEngine() {
  engine::Random::seed(3);
  engine::Random::setFixedSeed(3);
  auto engine = std::make_unique<engine::Engine>(blobfall::buildSceneList({}));
  engine->loadSandbox("crowd");
  for (int i = 0; i < kWarmUpFrames; ++i) engine->frame(engine::Time::kFixedDeltaTime);
  return engine;
}

void BM_CrowdedFrame(benchmark::State& state) {
  const auto engine = crowdedEngine();
  for (auto _ : state) {
    engine->fingers().beginFrame();
    engine->frame(engine::Time::kFixedDeltaTime);
  }
}
BENCHMARK(BM_CrowdedFrame)->Unit(benchmark::kMicrosecond);

void BM_CrowdedPhysicsStep(benchmark::State& state) {
  const auto engine = crowdedEngine();
  engine::PhysicsWorld& physics = engine->scene()->physics();
  for (auto _ : state) physics.step(engine::Time::kFixedDeltaTime);
}
BENCHMARK(BM_CrowdedPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

// The whole headless frame of the crowded play scene (seven blobs in play, four goals, the
// HUD and coins in flight) against the physics step within it. The counter
// `frame_per_physics` is the ratio of the two: the cost of everything the game does beside
// physics, measured on the same world in the same frames.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/scene.h"
#include "engine/input/fingers.h"
#include "play/blob_creator.h"
#include "scenes/scene_catalog.h"

namespace {

constexpr int kWarmUpFrames = 600;  // until seven blobs are in play and coins fly

void BM_CrowdedFrame(benchmark::State& state) {
  engine::Random::seed(3);
  engine::Random::setFixedSeed(3);
  auto engine = std::make_unique<engine::Engine>(blobfall::buildSceneList({}));
  engine->loadSandbox("crowd");
  for (int i = 0; i < kWarmUpFrames; ++i) engine->frame(engine::Time::kFixedDeltaTime);
  const engine::Engine::FrameCost before = engine->frameCost();
  for (auto _ : state) {
    engine->fingers().beginFrame();
    engine->frame(engine::Time::kFixedDeltaTime);
  }
  const engine::Engine::FrameCost after = engine->frameCost();
  const double frames = after.frames - before.frames;
  const double physics = after.physics - before.physics;
  state.counters["physics_us"] = benchmark::Counter(physics * 1e6 / static_cast<double>(state.iterations()));
  state.counters["frame_per_physics"] = physics > 0.0 ? frames / physics : 0.0;
}
BENCHMARK(BM_CrowdedFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The whole headless frame of the crowded scene with `--blobs N`: what sets the largest count
// the game takes, the most a Release build runs within 16 ms a frame (the game's own work
// per frame, drawing aside). `in_play` counts the blobs on the field while it was timed.
constexpr int kCrowdWarmUpFrames = 900;  // the spawner tops the field up to N blobs

// The crowded scene with `blobs` in play, after the warm-up.
std::unique_ptr<engine::Engine> crowdAfterWarmUp(int blobs) {
  engine::Random::seed(3);
  engine::Random::setFixedSeed(3);
  blobfall::RunOptions options;
  options.crowdBlobs = blobs;
  auto engine = std::make_unique<engine::Engine>(blobfall::buildSceneList(options));
  engine->loadSandbox("crowd");
  for (int i = 0; i < kCrowdWarmUpFrames; ++i) engine->frame(engine::Time::kFixedDeltaTime);
  return engine;
}

void BM_CrowdFrameByBlobs(benchmark::State& state) {
  auto engine = crowdAfterWarmUp(static_cast<int>(state.range(0)));
  double inPlay = 0.0;
  for (auto _ : state) {
    engine->fingers().beginFrame();
    engine->frame(engine::Time::kFixedDeltaTime);
    for (const blobfall::BlobCreator* creator : engine->scene()->findAll<blobfall::BlobCreator>())
      inPlay += static_cast<double>(creator->spawns().size());
  }
  state.counters["in_play"] = inPlay / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CrowdFrameByBlobs)
    ->Arg(7)
    ->Arg(14)
    ->Arg(28)
    ->Arg(32)
    ->Arg(36)
    ->Arg(40)
    ->Arg(44)
    ->Arg(48)
    ->Arg(52)
    ->Arg(56)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The physics step alone of the same frames: how the step's cost grows with the crowd.
void BM_PhysicsStepByBlobs(benchmark::State& state) {
  auto engine = crowdAfterWarmUp(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const double before = engine->frameCost().physics;
    engine->fingers().beginFrame();
    engine->frame(engine::Time::kFixedDeltaTime);
    state.SetIterationTime(engine->frameCost().physics - before);
  }
}
BENCHMARK(BM_PhysicsStepByBlobs)
    ->ArgsProduct({{7, 14, 28, 40, 60}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace

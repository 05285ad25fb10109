// One physics step of the play field's worst case: seven soft rings (a body, 12 points and
// 24 springs each) tumbling through a grid of poles.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/scene.h"
#include "engine/physics/physics_sandbox.h"
#include "engine/physics/physics_world.h"

namespace {

constexpr float kDt = 0.02f;
// Steps before timing starts (rings reach the poles) and steps before the scene is rebuilt
// (rings come to rest on the floor, which is cheaper than the tumble being measured).
constexpr int kLeadIn = 60;
constexpr int kRun = 120;

std::unique_ptr<engine::Scene> fallingRings() {
  auto scene = std::make_unique<engine::Scene>();
  engine::buildPhysicsSandbox(*scene, 7);
  scene->runStart();
  for (int i = 0; i < kLeadIn; ++i) scene->physics().step(kDt);
  return scene;
}

void BM_PhysicsStepSevenRings(benchmark::State& state) {
  std::unique_ptr<engine::Scene> scene = fallingRings();
  int steps = 0;
  for (auto _ : state) {
    scene->physics().step(kDt);
    if (++steps == kRun) {
      state.PauseTiming();
      scene = fallingRings();
      steps = 0;
      state.ResumeTiming();
    }
  }
  state.counters["bodies"] = scene->physics().bodyCount();
  state.counters["springs"] = scene->physics().springCount();
}
BENCHMARK(BM_PhysicsStepSevenRings)->Unit(benchmark::kMicrosecond);

}  // namespace

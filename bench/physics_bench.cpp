// The physics step of the play field's worst case: the crowded play scene keeps seven blobs in
// play, made by the spawner from the game's own template, falling through the poles into the
// goals, with their reset rule running every frame and one of them dragged back and forth by
// a finger. Only the physics step is timed (`Engine::frameCost`), frame by frame.
// Beside it, the yardstick: the same number of blobs built the plain Box2D way (13 bodies and
// 24 zero-length distance joints each) over a copy of the same scene's scenery, dropped again
// when they reach a goal or leave the field; each Box2D step is timed.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/fingers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/plain_soft_body_model.h"
#include "engine/render/camera.h"
#include "play/blob.h"
#include "play/blob_creator.h"
#include "scenes/blob_template.h"
#include "scenes/scene_catalog.h"

namespace {

constexpr int kWarmUpFrames = 300;  // seven blobs in play, some already in the goals
constexpr int kRegrabFrames = 120;  // the finger lets go and takes the oldest blob in play again

// Holds a finger on the oldest blob in play and sweeps it sideways, as a player would.
class Dragger {
 public:
  explicit Dragger(engine::Engine& engine) : engine_(engine) {}

  void frame() {
    engine::Fingers& fingers = engine_.fingers();
    fingers.beginFrame();
    if (frames_++ % kRegrabFrames == 0) grab(fingers);
    const float sweep = 6.0f * std::sin(static_cast<float>(frames_) * 0.05f);
    fingers.move(1, {at_.x + sweep * 20.0f, at_.y});
    engine_.frame(engine::Time::kFixedDeltaTime);
  }

 private:
  void grab(engine::Fingers& fingers) {
    fingers.release(1);
    engine::Scene& scene = *engine_.scene();
    const auto creators = scene.findAll<blobfall::BlobCreator>();
    const engine::Camera* camera = engine::Camera::main(scene);
    if (creators.empty() || creators.front()->spawns().empty() || !camera) return;
    const engine::SceneObject* blob = creators.front()->spawns().front().get();
    if (!blob) return;
    const engine::Vec3 point = blob->getComponent<blobfall::Blob>()->referencePoints()[1]->position();
    const engine::Vec3 screen = camera->worldToScreenPoint(point);
    at_ = {screen.x, screen.y};
    fingers.press(1, at_);
  }

  engine::Engine& engine_;
  engine::Vec2 at_{};
  int frames_ = 0;
};

void BM_PhysicsStepCrowdedField(benchmark::State& state) {
  engine::Random::seed(3);
  engine::Random::setFixedSeed(3);
  auto engine = std::make_unique<engine::Engine>(blobfall::buildSceneList({}));
  engine->loadSandbox("crowd");
  Dragger dragger(*engine);
  for (int i = 0; i < kWarmUpFrames; ++i) dragger.frame();
  for (auto _ : state) {
    const double before = engine->frameCost().physics;
    dragger.frame();
    state.SetIterationTime(engine->frameCost().physics - before);
  }
  state.counters["bodies"] = engine->scene()->physics().bodyCount();
  state.counters["springs"] = engine->scene()->physics().springCount();
}
BENCHMARK(BM_PhysicsStepCrowdedField)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The plain model over the crowded scene's scenery as it stands after the warm-up (every pole
// group shown, the moving one where it stands then), `state.range(0)` blobs in play. The
// fixed-iteration runs are for instruction counts: their difference is 600 steps.
void BM_PlainBox2DCrowdedField(benchmark::State& state) {
  engine::Random::seed(3);
  engine::Random::setFixedSeed(3);
  auto engine = std::make_unique<engine::Engine>(blobfall::buildSceneList({}));
  engine->loadSandbox("crowd");
  for (int i = 0; i < kWarmUpFrames; ++i) engine->frame(engine::Time::kFixedDeltaTime);
  const auto creators = engine->scene()->findAll<blobfall::BlobCreator>();
  if (creators.empty()) {
    state.SkipWithError("the crowded scene has no spawner");
    return;
  }
  const blobfall::BlobCreator& creator = *creators.front();
  engine::PlainSoftBodyDef body;
  body.frequency = blobfall::BlobFeel::kSpringFrequency;
  body.dampingRatio = blobfall::BlobFeel::kSpringDampingRatio;
  body.friction = blobfall::BlobFeel::kPointFriction;
  body.bounciness = blobfall::BlobFeel::kPointBounciness;
  engine::PlainDropZone zone;
  zone.x = {creator.MinXRange, creator.MaxXRange};
  zone.y = {blobfall::BlobCreator::kDropLowest, blobfall::BlobCreator::kDropHighest};
  zone.floor = -8.0f;  // where the spawner lets a blob go
  engine::PlainSoftBodyModel model(*engine->scene(), body, zone);
  engine.reset();
  for (int i = 0; i < state.range(0); ++i) model.drop();
  for (int i = 0; i < kWarmUpFrames; ++i) model.step(engine::Time::kFixedDeltaTime);
  for (auto _ : state) model.step(engine::Time::kFixedDeltaTime);
  state.counters["bodies"] = model.bodyCount();
  state.counters["joints"] = model.jointCount();
  state.counters["redrops"] = model.redrops();
}
BENCHMARK(BM_PlainBox2DCrowdedField)->Arg(7)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_PlainBox2DCrowdedField)->ArgsProduct({{1, 7, 14}})->Iterations(1);
BENCHMARK(BM_PlainBox2DCrowdedField)->ArgsProduct({{1, 7, 14}})->Iterations(601);

}  // namespace

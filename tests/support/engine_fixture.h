#pragma once
// Runs one scene through the real engine frame, headless, with a fixed frame time.

#include <functional>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_list.h"

namespace testing_support {

/// The first `T` of the scene (which the test knows is there).
template <class T>
T& only(engine::Scene& scene) {
  return *scene.findAll<T>().front();
}

class EngineFixture {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit EngineFixture(engine::SceneBuilder build, std::uint64_t seed = 1) : engine_(list(std::move(build))) {
    engine::Random::seed(seed);
    engine::Random::setFixedSeed(seed);
    engine_.loadScene(1);
  }
  ~EngineFixture() { engine::Random::setFixedSeed(std::nullopt); }

  engine::Engine& engine() { return engine_; }
  engine::Scene& scene() { return *engine_.scene(); }
  engine::Fingers& fingers() { return engine_.fingers(); }

  /// Runs `n` frames; the fingers start each frame as the app's loop does.
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) {
      engine_.fingers().beginFrame();
      if (beforeFrame) beforeFrame(engine_.fingers());
      engine_.frame(dt);
    }
  }
  /// Called at the start of every frame, where platform input would arrive.
  std::function<void(engine::Fingers&)> beforeFrame;

 private:
  static engine::SceneList list(engine::SceneBuilder build) {
    engine::SceneList scenes;
    scenes.byIndex[1] = std::move(build);
    return scenes;
  }
  engine::Engine engine_;
};

}  // namespace testing_support

#pragma once
// A scene of the menu's kind outside the engine: a fresh preference store and data folder in
// a temporary folder, a mixer, this frame's keys and a scene loader that records what it is
// asked for. Build objects inside `build` (so awake runs after the fields are set) and step
// frames by hand.

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/time.h"
#include "engine/input/key_events.h"
#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "engine/store/temp_folder.h"
#include "progress/save_system.h"

namespace blobfall::testing {

/// Knows the build indexes 0 to 19; background loads share one progress the test moves on.
class RecordingLoader : public engine::SceneLoader {
 public:
  bool loadScene(int index) override {
    loads.push_back(index);
    return hasScene(index);
  }
  std::shared_ptr<const engine::SceneLoadProgress> loadSceneAsync(int index) override {
    asyncLoads.push_back(index);
    return hasScene(index) ? progress : nullptr;
  }
  bool hasScene(int index) const override { return index >= 0 && index <= 19; }

  std::vector<int> loads;
  std::vector<int> asyncLoads;
  std::shared_ptr<engine::SceneLoadProgress> progress = std::make_shared<engine::SceneLoadProgress>();
};

class MenuTestScene {
 public:
  MenuTestScene() { engine::Time::reset(); }
  ~MenuTestScene() { engine::Time::reset(); }

  /// Replaces the scene with a new one of build index `buildIndex` built by `build`; the
  /// store and the files carry over, as they do between scenes of the game.
  engine::Scene& start(const std::function<void(engine::Scene&)>& build, int buildIndex = 0) {
    scene.reset();
    engine::SceneContext context;
    context.prefs = &prefs;
    context.data = &data;
    context.loader = &loader;
    context.keys = &keys;
    scene = std::make_unique<engine::Scene>(context, "menu", buildIndex);
    scene->construct([&] { build(*scene); });
    return *scene;
  }
  /// One frame of the engine's phases that menu components take part in.
  void frame() {
    engine::Time::beginFrame(1.0f / 60.0f);
    scene->runStart();
    scene->runUpdate();
    scene->runRoutines();
    scene->runLateUpdate();
    scene->flushDestroyed();
    keys.clear();
  }
  SaveSystem save() const { return SaveSystem(data); }

  TempFolder folder;
  engine::DataFolder data{folder.path};
  engine::PreferenceStore prefs{folder.file("prefs.sqlite3")};
  engine::AudioMixer mixer;
  engine::KeyEvents keys;
  RecordingLoader loader;
  std::unique_ptr<engine::Scene> scene;
};

}  // namespace blobfall::testing

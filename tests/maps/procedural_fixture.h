#pragma once
// The procedural play scene run through the real engine frame, with a preference store and
// a data folder of its own, so saved maps carry over from one load of the scene to the next.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_list.h"
#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "engine/store/temp_folder.h"
#include "maps/map_controller.h"
#include "maps/map_generator.h"
#include "scenes/play_scene.h"
#include "scenes/procedural_scene.h"

namespace blobfall::testing {

class ProceduralFixture {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  /// Changes the scene as its author would, after it is built and before it wakes.
  using Adjust = std::function<void(engine::Scene&)>;

  /// Stores `level` as the current level; the scene is loaded by `load`.
  explicit ProceduralFixture(int level, std::uint64_t seed = 1, Adjust adjust = {}, PlaySceneOptions options = {})
      : prefs_(folder_.file("prefs.sqlite3")), data_(folder_.path), engine_(scenes(options, std::move(adjust))) {
    engine::Random::seed(seed);
    engine::Random::setFixedSeed(seed);
    prefs_.setInt("currlv", level);
    engine_.setPreferenceStore(&prefs_);
    engine_.setDataFolder(&data_);
  }
  ~ProceduralFixture() { engine::Random::setFixedSeed(std::nullopt); }

  /// Loads (or loads again) the scene and runs its first frame, which builds the map.
  MapGenerator& load() {
    engine_.loadScene(1);
    frames(1);
    return generator();
  }
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) {
      engine_.fingers().beginFrame();
      engine_.frame(dt);
    }
  }

  engine::Scene& scene() { return *engine_.scene(); }
  engine::Engine& engine() { return engine_; }
  MapGenerator& generator() { return generatorOf(scene()); }
  static MapGenerator& generatorOf(engine::Scene& scene) { return *scene.findAll<MapGenerator>().front(); }
  MapController& controller() { return *scene().findAll<MapController>().front(); }
  engine::PreferenceStore& prefs() { return prefs_; }
  const TempFolder& folder() const { return folder_; }
  const engine::DataFolder& data() const { return data_; }
  std::string mapFile() const { return folder_.file("previousMap.mobru"); }
  /// Shows every pole group at once, as the full map stands once the last group is in.
  void showAllGroups() {
    for (const char* name : {"First", "Second", "Last"})
      if (engine::SceneObject* group = scene().find(name)) group->setActive(true);
  }

 private:
  static engine::SceneList scenes(PlaySceneOptions options, Adjust adjust) {
    engine::SceneList list;
    list.byIndex[1] = [options, adjust](engine::Scene& scene) {
      buildProceduralScene(scene, options);
      // After the scene's own build steps, as its author's last touch.
      if (adjust) engine::buildLater(scene, [adjust, &scene] { adjust(scene); });
    };
    return list;
  }

  TempFolder folder_;
  engine::PreferenceStore prefs_;
  engine::DataFolder data_;
  engine::Engine engine_;
};

}  // namespace blobfall::testing

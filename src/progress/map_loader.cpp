#include "progress/map_loader.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/store/preference_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "play/preference_keys.h"

namespace blobfall {
namespace {

// The engine's load progress stops here while the scene is built; past it the scene activates.
constexpr float kBuiltProgress = 0.9f;

}  // namespace

void MapLoader::Play() {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  const int level = prefs ? prefs->getInt(keys::kCurrentLevel) : 0;
  if (levelName) levelName->setText("Level " + std::to_string(level));
  LoadAsynchronously(scene().buildIndex() + 1);
}

void MapLoader::PlayGame(int levelNumber) {
  LevelNumber = levelNumber;
  if (levelName) levelName->setText("Level " + std::to_string(LevelNumber));
  LoadAsynchronously(scene().buildIndex() + LevelNumber);
}

void MapLoader::LoadAsynchronously(int index) {
  // A second press while a scene is on its way would only start the same load again.
  if (target_ >= 0) return;
  target_ = index;
  operation_.reset();
  if (loadingScreen) loadingScreen->setActive(true);
  if (slider) slider->setValueWithoutNotify(0.0f);
  scene().startRoutine(*this, [this] { return loadStep(); });
}

bool MapLoader::loadStep() {
  if (!operation_) {
    engine::SceneLoader* loader = scene().context().loader;
    operation_ = loader ? loader->loadSceneAsync(target_) : nullptr;
    if (!operation_) {
      engine::Log::warning("There is no scene with build index " + std::to_string(target_) + " to load");
      if (loadingScreen) loadingScreen->setActive(false);
      target_ = -1;
      return false;
    }
  }
  if (operation_->isDone) {
    if (slider) slider->setValueWithoutNotify(0.0f);
    return false;
  }
  if (slider) slider->setValueWithoutNotify(std::clamp(operation_->progress / kBuiltProgress, 0.0f, 1.0f));
  return true;
}

}  // namespace blobfall

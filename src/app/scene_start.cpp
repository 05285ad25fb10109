/*
 * Settles which scene a run starts in, words the error when the list lacks it, and loads it. A
 * non-empty sandbox name outranks the build index in both the check and the load.
 */
#include "app/scene_start.h"

#include "app/app_services.h"
#include "engine/core/engine.h"
#include "play/preference_keys.h"

namespace blobfall {

std::string sceneChoiceError(const engine::SceneList& scenes, const SceneChoice& choice) {
  if (!choice.sandbox.empty()) {
    if (scenes.findSandbox(choice.sandbox)) return "";
    std::string known;
    for (const auto& [name, builder] : scenes.sandboxes) known += (known.empty() ? "" : ", ") + name;
    return "unknown sandbox '" + choice.sandbox + "' (sandboxes: " + (known.empty() ? "none" : known) + ")";
  }
  if (scenes.find(choice.index)) return "";
  std::string known;
  // The first entry goes in without a separator, so indexes 0 and 1 read "0, 1".
  for (const auto& [index, builder] : scenes.byIndex) known += (known.empty() ? "" : ", ") + std::to_string(index);
  return "no scene with build index " + std::to_string(choice.index) + " (scenes: " +
         (known.empty() ? "none" : known) + ")";
}

SceneChoice startingScene(const engine::SceneList& scenes, const CommandLine& options) {
  if (options.scene) return *options.scene;
  constexpr int kMenu = 0;
  constexpr int kProceduralPlay = 1;
  // The || binds before the ?:, so --from-menu gives 0 even when the list has no menu;
  // sceneChoiceError then reports it.
  return SceneChoice{options.fromMenu || scenes.find(kMenu) ? kMenu : kProceduralPlay, ""};
}

bool startScene(engine::Engine& engine, const CommandLine& options, AppServices& services) {
  // The engine gets pointers into services, set before the load because scenes use them while
  // being built.
  engine.setPreferenceStore(&services.prefs);
  engine.setDataFolder(&services.folder);
  // The scene reads the level while it is built, so it must be stored first.
  if (options.level) services.prefs.setInt(keys::kCurrentLevel, *options.level);
  const SceneChoice choice = startingScene(engine.scenes(), options);
  return choice.sandbox.empty() ? engine.loadScene(choice.index) : engine.loadSandbox(choice.sandbox);
}

}  // namespace blobfall

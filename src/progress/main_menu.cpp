/*
 * Moves between scenes by build index and, on start, appends the level records that are due. The
 * buttons' methods pick an index and hand it to load(), which does nothing without a scene loader.
 * Start needs a data folder, but without preferences it still opens level 1.
 */
#include "progress/main_menu.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/store/preference_store.h"
#include "engine/store/stored_counter.h"
#include "play/preference_keys.h"
#include "progress/save_system.h"

namespace blobfall {

void MainMenu::start() {
  const engine::DataFolder* data = scene().context().data;
  if (!data) return;
  const SaveSystem saves(*data);
  int opened = 1;
  if (scene().buildIndex() == kMenuScene) {
    const engine::PreferenceStore* prefs = scene().context().prefs;
    // The saturating add keeps a huge stored count from overflowing before the clamp; 4 wins give
    // 5, and 30 wins give 19.
    opened = std::clamp(prefs ? engine::saturatingAdd(prefs->getInt(keys::kWins), 1) : 1, 1, kLastHandMadeLevel);
  }
  // With 3 records saved and `opened` at 5, levels 4 and 5 are added; with 5 or more saved,
  // nothing is written.
  const std::optional<std::vector<Level>> levels = saves.LoadLevels();
  // Records are only ever appended, so the levels still missing follow the saved ones.
  for (int levelnr = levels ? static_cast<int>(levels->size()) + 1 : 1; levelnr <= opened; ++levelnr)
    saves.SetLevel(levelnr, true);
}

void MainMenu::load(int buildIndex) {
  engine::SceneLoader* loader = scene().context().loader;
  if (loader && !loader->loadScene(buildIndex))
    engine::Log::warning("There is no scene with build index " + std::to_string(buildIndex));
}

void MainMenu::GoToMenu() { load(kMenuScene); }

void MainMenu::Restart() { load(scene().buildIndex()); }

void MainMenu::NextLevel() {
  engine::SceneLoader* loader = scene().context().loader;
  const int next = scene().buildIndex() + 1;
  // The last level has no scene after it; finishing it leads back to the menu.
  if (loader && !loader->hasScene(next)) {
    GoToMenu();
    return;
  }
  load(next);
}

void MainMenu::NextLevelProcedural() { Restart(); }

}  // namespace blobfall

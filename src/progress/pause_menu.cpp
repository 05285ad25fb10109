/*
 * Shows and hides the pause panel together with a hold on `freeze_`, from buttons or the back key.
 */
#include "progress/pause_menu.h"

#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/input/key_events.h"
#include "engine/store/preference_store.h"
#include "play/preference_keys.h"

namespace blobfall {

void PauseMenu::Pause() {
  freeze_.hold();
  if (menuPanel) menuPanel->setActive(true);
}

void PauseMenu::Resume() {
  freeze_.release();
  if (menuPanel) menuPanel->setActive(false);
}

void PauseMenu::Restart() {
  Resume();
  // Stored before the load starts, so the reloaded scene can find the flag set.
  if (engine::PreferenceStore* prefs = scene().context().prefs) prefs->setInt(keys::kShouldLoadMap, 1);
  if (engine::SceneLoader* loader = scene().context().loader) loader->loadScene(scene().buildIndex());
}

void PauseMenu::update() {
  const engine::KeyEvents* keys = scene().context().keys;
  if (!keys || !keys->back) return;
  // The panel is checked first, so back closes an open menu; with neither panel nor button
  // showing, it does nothing.
  if (menuPanel && menuPanel->activeInHierarchy())
    Resume();
  else if (pauseButton && pauseButton->activeInHierarchy())
    Pause();
}

void PauseMenu::onDestroy() { freeze_.release(); }

}  // namespace blobfall

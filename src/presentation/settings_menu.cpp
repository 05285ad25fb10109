/*
 * Carries the two sound levels between the preference store and the mixer, and keeps a usable
 * level number in the store. On creation the stored levels go to the mixer; later slider changes
 * go to both.
 */
#include "presentation/settings_menu.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "play/preference_keys.h"

namespace blobfall {
namespace {


}  // namespace

void SettingsMenu::awake() {
  engine::PreferenceStore* prefs = scene().context().prefs;
  if (!prefs) return;
  // The stored levels reach the mixer before a reset, so the running game keeps them.
  if (audioMixer) {
    audioMixer->setFloat(keys::kMusicVolume, prefs->getFloat(keys::kMusicVolume));
    audioMixer->setFloat(keys::kEffectsVolume, prefs->getFloat(keys::kEffectsVolume));
  }
  if (shouldResetPrefs) prefs->deleteAll();
  // Has to follow the reset, which deletes the level number as well; a 0 here becomes level 1.
  if (prefs->getInt(keys::kCurrentLevel) == 0) prefs->setInt(keys::kCurrentLevel, 1);
}

void SettingsMenu::SetVolume(float volume) { setLevel(keys::kMusicVolume, volume); }

void SettingsMenu::SetSFX(float volume) { setLevel(keys::kEffectsVolume, volume); }

// One name serves as mixer parameter and store key; a level is still stored when there is no
// mixer.
void SettingsMenu::setLevel(const char* name, float level) {
  if (audioMixer) audioMixer->setFloat(name, level);
  if (engine::PreferenceStore* prefs = scene().context().prefs) prefs->setFloat(name, level);
}

void SettingsMenu::DebugResetPrefs() {
  engine::PreferenceStore* prefs = scene().context().prefs;
  if (!prefs) return;
  prefs->deleteAll();
  prefs->setInt(keys::kCurrentLevel, 1);
}

}  // namespace blobfall

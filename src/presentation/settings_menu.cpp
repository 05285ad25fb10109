/*
 * Passes the stored sound levels to the mixer at start-up and sends slider changes to mixer and
 * store alike; a slider still reaches whichever of the two exists when the other is null.
 */
#include "presentation/settings_menu.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/scene.h"
#include "engine/store/preference_store.h"

namespace blobfall {
namespace {

constexpr const char* kLevelKey = "currlv";

}  // namespace

void SettingsMenu::awake() {
  engine::PreferenceStore* prefs = scene().context().prefs;
  if (!prefs) return;
  // The stored levels reach the mixer before a reset, so the running game keeps them.
  if (audioMixer) {
    audioMixer->setFloat(kVolumeKey, prefs->getFloat(kVolumeKey));
    audioMixer->setFloat(kSfxKey, prefs->getFloat(kSfxKey));
  }
  if (shouldResetPrefs) prefs->deleteAll();
  // A level of 0 counts as not started and becomes 1, while a stored 4 stays. This must follow the
  // wipe, which would delete the 1 written here.
  if (prefs->getInt(kLevelKey) == 0) prefs->setInt(kLevelKey, 1);
}

void SettingsMenu::SetVolume(float volume) { setLevel(kVolumeKey, volume); }

void SettingsMenu::SetSFX(float volume) { setLevel(kSfxKey, volume); }

void SettingsMenu::setLevel(const char* name, float level) {
  if (audioMixer) audioMixer->setFloat(name, level);
  if (engine::PreferenceStore* prefs = scene().context().prefs) prefs->setFloat(name, level);
}

void SettingsMenu::DebugResetPrefs() {
  engine::PreferenceStore* prefs = scene().context().prefs;
  if (!prefs) return;
  prefs->deleteAll();
  prefs->setInt(kLevelKey, 1);
}

}  // namespace blobfall

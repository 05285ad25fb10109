/*
 * Turns the package identifier into a store link, hands it to the opener or logs it, then marks
 * the player as having rated in the scene's preferences.
 */
#include "services/rate_us.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/url_opener.h"
#include "engine/store/preference_store.h"
#include "play/preference_keys.h"

namespace blobfall {

void RateUs::Rate() {
  const std::string url = "market://details?id=" + packageId;
  if (opener)
    opener->open(url);
  else
    engine::Log::warning("cannot open " + url + ": no URL opener");
  // Without a preference store nothing is remembered.
  if (engine::PreferenceStore* prefs = scene().context().prefs) prefs->setInt(keys::kRated, 1);
}

}  // namespace blobfall

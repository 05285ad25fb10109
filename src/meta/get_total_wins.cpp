/*
 * Writes the stored win count into its object's text label when it awakes; without a preference
 * store the label reads "Wins: 0".
 */
#include "meta/get_total_wins.h"

#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "engine/ui/text.h"
#include "meta/format_number.h"
#include "play/preference_keys.h"

namespace blobfall {

void GetTotalWins::awake() {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  if (auto* label = object().getComponent<engine::Text>())
    label->setText("Wins: " + FormatNumber(prefs ? prefs->getInt(keys::kWins) : 0, playerLocale()));
}

}  // namespace blobfall

#include "meta/get_total_score.h"

#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "engine/ui/text.h"
#include "play/preference_keys.h"

namespace blobfall {

void GetTotalScore::awake() { update(); }

void GetTotalScore::update() {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  auto* label = object().getComponent<engine::Text>();
  if (!label) return;
  std::string shown = FormatNumber(prefs ? prefs->getInt(keys::kCoinTotal) : 0, locale_);
  // Only a new text is set, so a still menu stays still.
  if (label->text != shown) label->setText(std::move(shown));
}

}  // namespace blobfall

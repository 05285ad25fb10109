#include "presentation/light_hints.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/store/preference_store.h"
#include "engine/ui/image.h"
#include "play/preference_keys.h"
#include "play/score_keeper.h"
#include "play/super_power.h"

namespace blobfall {
namespace {

// Both the score keeper and the powers tint an unlit mark the same grey.
static_assert(ScoreKeeper::kGreyTint == SuperPower::kGreyTint);

bool lit(const engine::SceneObject& light) {
  const auto* image = light.getComponent<engine::Image>();
  return image && light.activeInHierarchy() && !(image->color == ScoreKeeper::kGreyTint);
}

}  // namespace

void LightHints::add(engine::SceneObject& light, engine::SceneObject& banner) {
  if (hints_.size() >= 31) {
    engine::Log::error("light hints: no room for another light");
    return;
  }
  hints_.push_back({light, banner});
}

int LightHints::explained() const {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  return explainedHere_ | (prefs ? prefs->getInt(keys::kHudLightsExplained) : 0);
}

void LightHints::markExplained(int bits) {
  explainedHere_ |= bits;
  if (engine::PreferenceStore* prefs = scene().context().prefs) prefs->setInt(keys::kHudLightsExplained, prefs->getInt(keys::kHudLightsExplained) | bits);
}

void LightHints::update() {
  // A light that comes on with a window over the game (the power's intro) is explained once
  // the window has gone.
  if (engine::Time::timeScale() == 0.0f) return;
  const int done = explained();
  int now = 0;
  for (std::size_t i = 0; i < hints_.size(); ++i) {
    const int bit = 1 << i;
    const Hint& hint = hints_[i];
    if ((done & bit) != 0 || !hint.light || !hint.banner || !lit(*hint.light)) continue;
    hint.banner->setActive(true);
    now |= bit;
  }
  if (now != 0) markExplained(now);
}

}  // namespace blobfall

/*
 * Flips one stored preference between 1 and 0 and repaints the track and knob by reading it back;
 * the switch keeps no state of its own.
 */
#include "scenes/menu_switch.h"

#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace blobfall {
namespace {

constexpr engine::Color kOnColour{0.24f, 0.74f, 0.42f, 1.0f};
constexpr engine::Color kOffColour{0.3f, 0.32f, 0.45f, 1.0f};

}  // namespace

// With `onWhenSet` false a stored 1 reads as off. Without a store the key counts as not set.
bool MenuSwitch::isOn() const {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  const bool set = prefs && prefs->getInt(key) == 1;
  return set == onWhenSet;
}

void MenuSwitch::Flip() {
  engine::PreferenceStore* prefs = scene().context().prefs;
  if (!prefs) return;
  // Stored before `show()`, which reads the key again.
  prefs->setInt(key, prefs->getInt(key) == 1 ? 0 : 1);
  show();
  if (onChanged) onChanged();
}

void MenuSwitch::awake() { show(); }

void MenuSwitch::show() {
  const bool on = isOn();
  if (track) track->color = on ? kOnColour : kOffColour;
  if (!knob || !track) return;
  // The knob sits at the track's right end when on, at its left end when off.
  const float travel = (track->rectTransform().size.x - knob->rectTransform().size.x) * 0.5f - 8.0f;
  // A track 140 wide with a knob of 60 gives 32 either way.
  knob->rectTransform().setAnchoredPosition({on ? travel : -travel, 0.0f});
}

}  // namespace blobfall

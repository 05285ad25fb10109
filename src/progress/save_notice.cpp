/*
 * Derives the notice from the store's state on each update and touches the label only when the
 * text differs from the last one.
 */
#include "progress/save_notice.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/store/preference_store.h"
#include "engine/ui/text.h"

namespace blobfall {

std::string SaveNotice::noticeFor(const engine::PreferenceStore& prefs) {
  if (!prefs.isPersistent() && prefs.isReadable())
    return "Progress cannot be saved this time: the save data is in use\nor cannot be written. You play from your saved progress.";
  // Must follow the readable case above, as this test alone would also match a store that can
  // still be read.
  if (!prefs.isPersistent())
    return "Saved progress cannot be read or written this time:\nyou play as a new player and nothing is kept.";
  if (prefs.hasPendingWrites()) return "Saving is held up: purchases and claims wait until\nyour progress is saved.";
  return "";
}

void SaveNotice::update() {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  const std::string notice = prefs ? noticeFor(*prefs) : std::string();
  // Text and visibility change only with the store's state, so a still menu stays still.
  if (started_ && notice == shown_) return;
  // Lets the first pass through even when the notice equals the initial empty shown_, so the label
  // gets hidden.
  started_ = true;
  shown_ = notice;
  if (!label) return;
  label->setText(notice);
  label->object().setActive(!notice.empty());
}

}  // namespace blobfall

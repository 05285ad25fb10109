#pragma once
// The menu's word on saving: a short notice, shown only while the player's progress cannot be
// saved, either for the whole run (the preference database could not be opened for writing)
// or for now (writes wait for the database, and purchases and claims wait with them).
//
// Flows in: the preference store's state, looked at every frame. Flows out: the text and
// visibility of `label`.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class PreferenceStore;
class Text;
}  // namespace engine

namespace blobfall {

class SaveNotice : public engine::Component {
 public:
  /// Shown with the notice, hidden while saving works.
  engine::Handle<engine::Text> label;

  /// What the notice says for this state of the store; empty when saving works.
  static std::string noticeFor(const engine::PreferenceStore& prefs);

  void start() override { update(); }
  void update() override;

 private:
  std::string shown_;
  bool started_ = false;
};

}  // namespace blobfall

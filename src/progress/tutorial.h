#pragma once
// The tutorial overlay: the game stands still while it is shown, until the player finishes
// it; finishing is remembered in the preference store.

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace blobfall {

class Tutorial : public engine::Component {
 public:
  /// Stops the game.
  void Pause();
  /// Lets the game run again and remembers that the tutorial was completed.
  void CompletedTutorial();

  /// Whether this overlay is holding the game still.
  bool holdsGame() const { return freeze_.held(); }

  void onEnable() override;
  void onDestroy() override;

 private:
  engine::Freeze freeze_;
};


}  // namespace blobfall

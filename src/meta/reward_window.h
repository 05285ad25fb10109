#pragma once
// A window that stops the game while it is up (the mission reward): opening it takes a
// freeze of its own and its close control gives it back, so no other window's freeze is
// touched. Hidden any other way (Back, the scene going) it gives the freeze back too.

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace blobfall {

class RewardWindow : public engine::Component {
 public:
  /// Stops the game and shows the window's object.
  void Open();
  /// The close control: lets the game run again and hides the window.
  void DestroySelf();

  void onDisable() override;

 private:
  engine::Freeze freeze_;
};

}  // namespace blobfall

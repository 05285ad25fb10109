#pragma once
// The few keys the game reacts to, as one frame's events. The app fills them from the
// window's keyboard before each frame and clears them after it; scenes only read them.

namespace engine {

struct KeyEvents {
  /// Escape on a desktop, the back button on a phone: open the pause menu in play, go back
  /// one screen in menus.
  bool back = false;
  /// Clears the frame's events.
  void clear() { *this = {}; }
};

}  // namespace engine

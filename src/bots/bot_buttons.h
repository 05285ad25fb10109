#pragma once
// The controls a bot presses as a player would: the continue offer's watch control (its
// decline when there is none), a shown ad's close control once the ad has run, and the OK of
// the window that says an ad failed. Both bots press them through one finger of their own.

#include "bots/button_press.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class Fingers;
class Scene;
}  // namespace engine

namespace blobfall {

class BotButtons {
 public:
  explicit BotButtons(int fingerId) : press_(fingerId) {}

  engine::Handle<engine::Button> watch;
  engine::Handle<engine::Button> decline;

  /// Lifts the finger a press left down; true when it did.
  bool lift(engine::Fingers& fingers) { return press_.lift(fingers); }
  /// The control to press now, if any: an ad window's first, then (unless the level has
  /// ended) the continue offer's.
  engine::Button* due(engine::Scene& scene, bool levelEnded) const;
  void press(engine::Fingers& fingers, engine::Button& button) { press_.press(fingers, button); }

 private:
  ButtonPress press_;
};

}  // namespace blobfall

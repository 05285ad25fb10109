#pragma once
// A finger that presses on-screen buttons as a player does: it goes down on the centre of
// the button in one frame and lifts there in the next, so the button clicks through the same
// input path as a real touch. Bots use it from their `InputFeeder::feed`.

namespace engine {
class Button;
class Fingers;
}  // namespace engine

namespace blobfall {

class ButtonPress {
 public:
  explicit ButtonPress(int fingerId) : fingerId_(fingerId) {}

  /// Whether `button` would take a press now: there, shown, enabled and interactable.
  static bool pressable(const engine::Button* button);
  /// Puts the finger down on the centre of `button` (through the canvas mapping of its
  /// scene's screen). Nothing happens while the finger is down.
  void press(engine::Fingers& fingers, engine::Button& button);
  /// Call at the start of every later frame's `feed`: lifts the finger, so the button clicks
  /// in this frame's update. Returns true when it lifted, false when it was not down.
  bool lift(engine::Fingers& fingers);
  /// Lifts the finger if it is down, as when its scene goes away mid-press.
  void cancel(engine::Fingers* fingers);

 private:
  int fingerId_;
  bool down_ = false;
};

}  // namespace blobfall

#pragma once
// A source of fingers other than the platform: the demo bot and tests. The engine asks every
// registered feeder once per frame, right after the platform's events and before selection.

namespace engine {

class Fingers;

class InputFeeder {
 public:
  virtual ~InputFeeder() = default;
  /// Presses, moves or lifts fingers for the frame that is starting.
  virtual void feed(Fingers& fingers) = 0;
};

}  // namespace engine

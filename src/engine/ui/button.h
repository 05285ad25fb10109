#pragma once
// A button: an image that calls `onClick` when a finger goes down on it and comes up on it.
// A pressed button darkens and shrinks a little; a button that is not interactable greys
// out and ignores fingers.

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/image.h"

namespace engine {

class Button : public Image {
 public:
  Button() { shape = Shape::RoundedRect; }

  /// False: greyed out, ignores fingers and `click`.
  bool interactable = true;
  /// Called on each click.
  std::function<void()> onClick;
  /// Text drawn centred on the button ("" draws none).
  std::string label;
  /// Label colour; the label also fades with the button's own alpha.
  Color labelColor{1.0f, 1.0f, 1.0f, 1.0f};
  /// Label line height in canvas units.
  float fontSize = 56.0f;

  /// Whether a finger is holding the button down now.
  bool pressed() const { return pressedFinger_.has_value(); }
  /// Clicks as a finger would: calls `onClick` when interactable.
  void click();

  void update() override;
  void onDisable() override;
  void draw(DrawList& list) override;

 private:
  std::optional<int> pressedFinger_;
};

}  // namespace engine

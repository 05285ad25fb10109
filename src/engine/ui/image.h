#pragma once
// A flat shape filling its rectangle: panels, backgrounds, icons.

#include "engine/anim/tintable.h"
#include "engine/core/math.h"
#include "engine/ui/ui_element.h"

namespace engine {

class Image : public UiElement, public Tintable {
 public:
  /// Tint; its alpha is what fade animations drive.
  Color color{};
  /// The shape drawn across the rectangle.
  Shape shape = Shape::Square;
  /// Catches fingers: a touch that starts on it counts as over the UI.
  bool raycastTarget = true;

  bool isRaycastTarget() const override { return raycastTarget; }
  Color tint() const override { return color; }
  void setTint(Color c) override { color = c; }
  void draw(DrawList& list) override;
};

}  // namespace engine

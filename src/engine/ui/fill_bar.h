#pragma once
// A bar filled from the left in proportion to a value out of a maximum (the level progress).

#include "engine/core/math.h"
#include "engine/ui/ui_element.h"

namespace engine {

class FillBar : public UiElement {
 public:
  /// Colour of the whole bar behind the fill.
  Color backgroundColor{0.0f, 0.0f, 0.0f, 0.35f};
  /// Colour of the filled part.
  Color fillColor{1.0f, 1.0f, 1.0f, 1.0f};
  /// Shape of the bar and of its fill.
  Shape shape = Shape::RoundedRect;

  /// Sets the value and its maximum; a maximum of 0 or less shows an empty bar.
  void setValue(float value, float max);
  float value() const { return value_; }
  float max() const { return max_; }
  /// value / max, held to 0..1.
  float fraction() const;

  void draw(DrawList& list) override;

 private:
  float value_ = 0.0f;
  float max_ = 1.0f;
};

}  // namespace engine

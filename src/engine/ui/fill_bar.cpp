/*
 * Draws a background shape and, over it, a fill whose width follows the clamped fraction.
 */
#include "engine/ui/fill_bar.h"

#include <algorithm>

namespace engine {

void FillBar::setValue(float value, float max) {
  value_ = value;
  max_ = max;
}

float FillBar::fraction() const { return max_ > 0.0f ? std::clamp(value_ / max_, 0.0f, 1.0f) : 0.0f; }

void FillBar::draw(DrawList& list) {
  const Rect r = rect();
  drawShape(list, shape, r.centre(), r.size, backgroundColor);
  const float filled = r.size.x * fraction();
  if (filled <= 0.0f) return;
  // With 30 of 120 on a 400-unit bar, the fill is 100 wide, centred 50 from the left edge.
  drawShape(list, shape, {r.min.x + filled * 0.5f, r.min.y + r.size.y * 0.5f}, {filled, r.size.y}, fillColor);
}

}  // namespace engine

/*
 * Places a text run by using one pair of fractions twice: to pick a point in the rectangle and to
 * align the run on that point.
 */
#include "engine/ui/text.h"

#include <cmath>

namespace engine {
namespace {

// Horizontal and vertical placement (0 start, 0.5 middle, 1 end) of each alignment.
Vec2 placement(TextAlign align) {
  // Relies on TextAlign listing its values row by row: Right is 5, giving column 2 and row 1, so
  // (1, 0.5).
  const int i = static_cast<int>(align);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

void Text::draw(DrawList& list) {
  if (text.empty() || color.a <= 0.0f) return;
  const Rect r = rect();
  const Vec2 place = placement(alignment);
  DrawText run;
  run.text = text;
  run.position = {r.min.x + r.size.x * place.x, r.min.y + r.size.y * place.y};
  run.size = fontSize * std::abs(rectTransform().scale().y);
  run.color = color;
  run.alignX = place.x;
  run.alignY = place.y;
  run.bold = bold;
  list.addText(DrawList::Space::Canvas, sortingOrder, std::move(run));
}

}  // namespace engine

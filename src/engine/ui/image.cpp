/*
 * Draws one tinted shape across the whole rectangle of the element.
 */
#include "engine/ui/image.h"

namespace engine {

void Image::draw(DrawList& list) {
  const Rect r = rect();
  drawShape(list, shape, r.centre(), r.size, color);
}

}  // namespace engine

/*
 * Draws the rim as a full-size rounded rectangle, then the inset fill over it, scaled with the
 * transform.
 */
#include "scenes/panel_image.h"

#include <algorithm>

namespace blobfall {

void PanelImage::draw(engine::DrawList& list) {
  const engine::Rect r = rect();
  const float scale = std::min(rectTransform().scale().x, rectTransform().scale().y);
  const float rim = rimWidth * scale;
  if (rim > 0.0f && rimColor.a > 0.0f)
    list.addRoundedRect(engine::DrawList::Space::Canvas, sortingOrder, r.centre(), r.size, cornerRadius * scale,
                        rimColor);
  // At scale 1 a rim of 4 takes 8 off each side length and turns a radius of 56 into 52.
  if (color.a > 0.0f)
    list.addRoundedRect(engine::DrawList::Space::Canvas, sortingOrder, r.centre(), r.size - engine::Vec2{rim, rim} * 2.0f,
                        std::max(0.0f, cornerRadius * scale - rim), color);
}

}  // namespace blobfall

/*
 * Fits by comparing shapes: the output's full height or full width is kept and the other side
 * derived.
 */
#include "engine/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect letterbox(int width, int height, float aspect) {
  if (width <= 0 || height <= 0 || aspect <= 0.0f) return {};
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  PixelRect r;
  // At 1920 × 1080 and 9:16, height stays 1080, width is 607.5 rounded to 608, and x is 656.
  if (w / h > aspect) {
    r.height = height;
    r.width = std::clamp(static_cast<int>(std::lround(h * aspect)), 1, width);
  } else {
    r.width = width;
    r.height = std::clamp(static_cast<int>(std::lround(w / aspect)), 1, height);
  }
  r.x = (width - r.width) / 2;
  r.y = (height - r.height) / 2;
  return r;
}

}  // namespace engine

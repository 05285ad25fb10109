#pragma once
// The game keeps its portrait aspect inside any window: the largest 9:16 rectangle that
// fits, centred, with bars on the sides that are left over.

#include "engine/core/math.h"

namespace engine {

/// The game's aspect ratio, width over height.
inline constexpr float kGameAspect = 9.0f / 16.0f;

/// A rectangle of output pixels.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  Vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  bool operator==(const PixelRect&) const = default;
};

/// The centred rectangle of `aspect` (width / height) that fits `width` × `height` pixels.
PixelRect letterbox(int width, int height, float aspect = kGameAspect);

}  // namespace engine

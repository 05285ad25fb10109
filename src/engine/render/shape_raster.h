#pragma once
// The built-in shapes drawn into coverage masks at start-up: white textures whose alpha is
// the shape, tinted by vertex colour when drawn. Edges are anti-aliased; the circle's edge
// is a little softer, so a blob's body reads as soft at every size.

#include <cstdint>
#include <vector>

#include "engine/render/drawable.h"

namespace engine {

/// A coverage mask: alpha 0..255 per pixel, rows top to bottom.
struct ShapeMask {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;

  std::uint8_t at(int x, int y) const { return alpha[static_cast<std::size_t>(y * width + x)]; }
};

/// Draws `shape` at its texture size (capsules are twice as tall as wide, standing up;
/// triangles point up). `Shape::None` gives one opaque pixel.
ShapeMask rasterizeShape(Shape shape);

}  // namespace engine

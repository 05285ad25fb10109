#pragma once
// A dynamic mesh drawn with its object's transform and its own material (the blob's
// deformed grid). The mesh is replaced or edited every frame by its owner.

#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/render/material.h"

namespace engine {

struct Mesh {
  std::vector<Vec3> vertices;  // object-local positions
  std::vector<Vec2> uv;
  std::vector<int> triangles;  // three indices per triangle
  Vec2 boundsMin{};
  Vec2 boundsMax{};
  /// Recomputes boundsMin/boundsMax from the vertices.
  void recalculateBounds();
};

class MeshRenderer : public Drawable {
 public:
  Mesh mesh;
  Material material;
  /// Texture sampled by the uv (Circle gives a soft round body on a square grid).
  Shape texture = Shape::None;

  void draw(DrawList& list) override;
};

}  // namespace engine

/*
 * Turns a local mesh into world-space triangles with one tint baked into every vertex. Positions
 * are transformed here, so the draw list receives finished geometry and later mesh edits do not
 * reach it. Bounds are kept apart: drawing neither reads nor refreshes them, so code that edits
 * vertices must recalculate them itself.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine {

void Mesh::recalculateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = {};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box: x values 2 to 5 give a minimum of
  // 2, not 0.
  boundsMin = boundsMax = vertices.front().xy();
  for (const Vec3& v : vertices) {
    boundsMin = {std::min(boundsMin.x, v.x), std::min(boundsMin.y, v.y)};
    boundsMax = {std::max(boundsMax.x, v.x), std::max(boundsMax.y, v.y)};
  }
}

void MeshRenderer::draw(DrawList& list) {
  if (mesh.vertices.empty() || mesh.triangles.size() < 3) return;
  // Emission brightens the body colour, as a glow would.
  const Color base = material.color();
  const Color glow = material.colorProperty("_EmissionColor");
  const Color tint{std::min(1.0f, base.r + glow.r), std::min(1.0f, base.g + glow.g),
                   std::min(1.0f, base.b + glow.b), base.a};
  const Affine2 toWorld = object().localToWorld();
  DrawGeometry geometry;
  geometry.texture = texture;
  geometry.vertices.reserve(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    // A uv list shorter than the vertex list is allowed; the rest get the default.
    const Vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2{};
    geometry.vertices.push_back({toWorld.apply(mesh.vertices[i].xy()), tint, uv});
  }
  const int count = static_cast<int>(mesh.vertices.size());
  // Leftover indices that form no triangle are ignored: 8 indices give 6.
  const std::size_t whole = mesh.triangles.size() - mesh.triangles.size() % 3;
  geometry.indices.reserve(whole);
  for (std::size_t i = 0; i < whole; i += 3) {
    const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
    // A triangle naming a vertex the mesh does not have is dropped, not drawn from garbage.
    if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= count) continue;
    geometry.indices.insert(geometry.indices.end(), {a, b, c});
  }
  list.add(DrawList::Space::World, sortingOrder, std::move(geometry));
}

}  // namespace engine

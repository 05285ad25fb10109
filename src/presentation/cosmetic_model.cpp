#include "presentation/cosmetic_model.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "play/blob.h"
#include "presentation/cosmetic_picture.h"

namespace blobfall {
namespace {

// The face points of a blob one unit wide: between the eyes, and under them.
constexpr engine::Vec2 kEyes{0.0f, 0.08f};
constexpr engine::Vec2 kUnderEyes{0.0f, -0.1f};
constexpr engine::Vec2 kTop{0.0f, 0.5f};

}  // namespace

void CosmeticModel::awake() {
  engine::Drawable::awake();
  if (engine::SceneObject* parent = object().parent()) {
    blob_ = parent->getComponent<Blob>();
    mesh_ = parent->getComponent<engine::MeshRenderer>();
  }
}

void CosmeticModel::hatPlacement(engine::Vec2& at, float& degrees, float& stretch) const {
  at = kTop;
  degrees = 0.0f;
  stretch = 1.0f;
  if (!blob_ || !mesh_) return;
  // The mesh the blob bends every frame: its grid, row by row from the bottom.
  const auto& v = mesh_->mesh.vertices;
  const int w = blob_->width;
  const int row = blob_->height * (w + 1);
  if (static_cast<int>(v.size()) < row + w + 1) return;
  const engine::Vec3 middle = (v[row + w / 2] + v[row + (w + 1) / 2]) * 0.5f;
  const engine::Vec3 left = v[row + 1];
  const engine::Vec3 right = v[row + w - 1];
  at = {middle.x, middle.y};
  degrees = std::atan2(right.y - left.y, right.x - left.x) / engine::kDegToRad;
  const float rest = static_cast<float>(w - 2) / static_cast<float>(w);
  stretch = std::clamp(std::hypot(right.x - left.x, right.y - left.y) / rest, 0.75f, 1.35f);
}

void CosmeticModel::draw(engine::DrawList& list) {
  engine::SceneObject* parent = object().parent();
  if (!parent) return;
  engine::Vec2 at = slot == 1 ? kEyes : kUnderEyes;
  float degrees = 0.0f;
  float stretch = 1.0f;
  if (slot == 0) hatPlacement(at, degrees, stretch);
  // From the blob's local space (one unit across) to the world.
  const engine::Vec3 scale = parent->lossyScale();
  const float turn = parent->rotation();
  const engine::Vec2 world = parent->transformPoint(at);
  drawCosmetic(list, engine::DrawList::Space::World, sortingOrder, picture,
               {world, {scale.x * stretch, scale.y / std::sqrt(stretch)}, turn + degrees});
}

}  // namespace blobfall

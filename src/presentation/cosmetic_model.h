#pragma once
// A cosmetic worn by a blob: its picture drawn on the blob the object hangs under, following
// the blob's size and wobble. A hat rides the top of the bent mesh and tilts with it, and
// widens as the blob squashes; glasses and a mustache keep to the face under the eyes.

#include <string>

#include "engine/core/handle.h"
#include "engine/render/drawable.h"
#include "meta/cosmetics.h"

namespace engine {
class MeshRenderer;
}

namespace blobfall {

class Blob;

class CosmeticModel : public engine::Drawable {
 public:
  /// The cosmetic's item name.
  std::string item;
  /// The slot it is worn in: 0 hat, 1 glasses, 2 mustache.
  std::size_t slot = 0;
  /// Its picture.
  std::span<const CosmeticPiece> picture;

  void awake() override;
  void draw(engine::DrawList& list) override;

 private:
  /// Where the hat sits: the middle of the mesh's top row, its tilt and its stretch.
  void hatPlacement(engine::Vec2& at, float& degrees, float& stretch) const;

  engine::Handle<Blob> blob_;
  engine::Handle<engine::MeshRenderer> mesh_;
};

}  // namespace blobfall

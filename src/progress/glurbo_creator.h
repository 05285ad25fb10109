#pragma once
// Places the bonus game's collectibles on the field and counts those picked up. The play
// scene holds it through a reference that stays empty until the bonus game is part of it.

#include "engine/core/component.h"

namespace blobfall {

class GlurboCreator : public engine::Component {
 public:
  /// A correct delivery may place a collectible.
  virtual void SpawnGlurbo() = 0;
  /// Collectibles picked up in this level.
  virtual int GetGlurbos() const = 0;
};

}  // namespace blobfall

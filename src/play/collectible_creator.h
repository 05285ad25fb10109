#pragma once
// What the score keeper and the end screen need of the bonus game's collectibles: a correct
// delivery may place one on the field, and the end screen counts those picked up. The bonus
// game implements it; the play scene holds it through a reference that stays empty until the
// bonus game is part of the scene.

#include "engine/core/component.h"

namespace blobfall {

class CollectibleCreator : public engine::Component {
 public:
  /// A correct delivery may place a collectible.
  virtual void SpawnGlurbo() = 0;
  /// Collectibles picked up in this level.
  virtual int GetGlurbos() const = 0;
};

}  // namespace blobfall

#pragma once
// The shop's preview blob: shop controls move it to one of three places, where it squints and
// blinks at the player. It is shown while the shop is open.

#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/hash.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace blobfall {

class ShopMenu : public engine::Component {
 public:
  /// The world height the preview blob stands at.
  static constexpr float kPreviewHeight = 2.42f;
  /// The blob's x at each place.
  static constexpr std::array<float, 3> kPlaces{0.0f, 2.35f, -2.0f};

  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::SceneObject> blob;

  /// Moves the blob to x = 0 (`pos` 0), 2.35 (1) or −2 (2) and plays its squint and blink;
  /// another `pos` leaves it where it is and still plays them.
  void resetPosition(int pos);

  void onEnable() override;
  void onDisable() override;

 private:
  int squintHash = engine::nameHash("Squint");
  int blinkHash = engine::nameHash("Blink");
};

}  // namespace blobfall

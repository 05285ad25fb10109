#pragma once
// The shop's gate on the menu: the shop opens once the player has reached level 5. Checked
// each time its object is shown, so a level won since shows on the way back to the menu.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace blobfall {

class ShopLock : public engine::Component {
 public:
  /// The first level at which the shop is open.
  static constexpr int kOpensAtLevel = 5;

  engine::Handle<engine::Button> ShopBtn;
  engine::Handle<engine::SceneObject> ShopClosedText;
  engine::Handle<engine::SceneObject> Lock;

  void onEnable() override;
};

}  // namespace blobfall

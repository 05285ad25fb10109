#pragma once
// The shop's gate on the menu: the shop opens once the player has reached level 5. Checked
// each time its object is shown, so a level won since shows on the way back to the menu.
// A tap on the closed shop says when it opens.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

class ShopLock : public engine::Component {
 public:
  /// The first level at which the shop is open.
  static constexpr int kOpensAtLevel = 5;

  engine::Handle<engine::Button> ShopBtn;
  engine::Handle<engine::SceneObject> ShopClosedText;
  engine::Handle<engine::SceneObject> Lock;
  /// Says when the shop opens; shown afresh by each tap on the closed shop (its own
  /// animation fades it out again).
  engine::Handle<engine::Text> ClosedNote;

  /// "Opens at level 5".
  static std::string opensAt();
  /// The closed shop's tap: shows `ClosedNote` with `opensAt`. Nothing once the shop is open.
  void TellWhenOpen();
  bool open() const;

  void onEnable() override;
};

}  // namespace blobfall

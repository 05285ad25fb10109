#pragma once
// One tile of the collection screen: the item's picture once it is owned, a stand-in while it
// is not, and a mark while it is worn. Its button puts the item on or takes it off. The
// backdrop and the tint of the tile's own image are set when the tile is made; the rest
// follows the items file and the slot in every frame.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "meta/owned_items.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace blobfall {

class Collection : public engine::Component {
 public:
  /// The tile's tint while its item is not owned: 94/255 grey.
  static constexpr float kLockedGrey = 94.0f / 255.0f;

  engine::Handle<engine::SceneObject> ImgObj;
  engine::Handle<engine::SceneObject> TextObj;
  engine::Handle<engine::SceneObject> SelectedObj;
  engine::Handle<engine::SceneObject> BackDrop;
  engine::Handle<engine::Button> Btn;
  std::string ItemName;
  std::string Type;

  /// The tile's button: wears the item, or takes it off when it is worn already.
  void SelectItem();

  void awake() override;
  void update() override;

 private:
  bool owned();
  std::string worn() const;
  /// Shows the picture or the stand-in and the worn mark; locks the button of an item not owned.
  void showState(bool isOwned);

  OwnedItems items_;
};

}  // namespace blobfall

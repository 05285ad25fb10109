#pragma once
// A control named after an item that puts the item on or takes it off, with a mark while it
// is worn. It does not ask whether the item is owned: it sits where only owned items show.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class CollectionSelection : public engine::Component {
 public:
  std::string Type;
  engine::Handle<engine::SceneObject> OwnedBanner;

  /// Wears the item named like this object, or takes it off when it is worn already.
  void SelectItem();

  void awake() override { update(); }
  void update() override;

 private:
  bool worn() const;
};

}  // namespace blobfall

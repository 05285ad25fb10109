#pragma once
// A list of owned items: of its object's children, each named after an item, only those of
// owned items are shown; a purchase or a reward shows its child in the next frame.

#include "engine/core/component.h"
#include "meta/owned_items.h"

namespace blobfall {

class CollectionMain : public engine::Component {
 public:
  void awake() override { update(); }
  void update() override;

 private:
  OwnedItems items_;
};

}  // namespace blobfall

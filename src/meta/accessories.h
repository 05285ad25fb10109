#pragma once
// The cosmetics a blob wears: in each slot ("Hat", "Glasses", "Mustache") the one model whose
// item is stored under that slot key is shown, the others hidden; "None", nothing or a name
// of no model shows none. Read again every frame, so a choice shows at once everywhere.
// A blob that tries an item on (the shop's preview) shows that item in its slot instead.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "meta/cosmetics.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class Accessories : public engine::Component {
 public:
  /// The cosmetics this blob can wear, and its model of each, in the same order.
  CosmeticCatalogue catalogue = kCosmetics;
  std::vector<engine::Handle<engine::SceneObject>> models;
  /// An item worn in its slot in place of the stored one; empty: none.
  std::string tryOn;

  void awake() override { update(); }
  void update() override;
};

}  // namespace blobfall

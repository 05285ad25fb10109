#pragma once
// The name label of the shop: the name of the item in view.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace blobfall {

class ChangeShopTitleSelected : public engine::Component {
 public:
  engine::Handle<engine::Text> itemName;
  std::string title = "DEFAULT";

  /// Keeps `newTitle` and shows it.
  void setName(const std::string& newTitle);

  void awake() override;
};

}  // namespace blobfall

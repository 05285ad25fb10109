#pragma once
// The price label of the shop: the price of the item in view, "FREE!" for nothing.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace blobfall {

class ChangeShopItemCost : public engine::Component {
 public:
  engine::Handle<engine::Text> priceText;
  std::string priceString = "FREE!";
  int price = 0;

  /// Shows `newPrice` in plain decimal, or "FREE!" when it is 0.
  void setPrice(int newPrice);

  void awake() override;
};

}  // namespace blobfall

/*
 * Keeps the price text in priceString, so a price set before the label is linked still shows at
 * awake.
 */
#include "meta/change_shop_item_cost.h"

#include "engine/ui/text.h"

namespace blobfall {

void ChangeShopItemCost::awake() {
  if (priceText) priceText->setText(priceString);
}

void ChangeShopItemCost::setPrice(int newPrice) {
  price = newPrice;
  priceString = newPrice == 0 ? "FREE!" : std::to_string(newPrice);
  if (priceText) priceText->setText(priceString);
}

}  // namespace blobfall

/*
 * Keeps the title in a field, so awake can show one set earlier.
 */
#include "meta/change_shop_title_selected.h"

#include "engine/ui/text.h"

namespace blobfall {

void ChangeShopTitleSelected::awake() {
  if (itemName) itemName->setText(title);
}

void ChangeShopTitleSelected::setName(const std::string& newTitle) {
  title = newTitle;
  if (itemName) itemName->setText(title);
}

}  // namespace blobfall

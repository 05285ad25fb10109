#pragma once
// A cosmetic's picture on the user interface, fitted into its rectangle: the shop's cards,
// the collection's tiles.

#include <string>

#include "engine/ui/ui_element.h"
#include "meta/cosmetics.h"

namespace blobfall {

class CosmeticImage : public engine::UiElement {
 public:
  /// The cosmetic's item name, looked up in `catalogue`; no picture for a name not there.
  std::string item;
  CosmeticCatalogue catalogue = kCosmetics;

  void draw(engine::DrawList& list) override;
};

}  // namespace blobfall

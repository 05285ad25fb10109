/*
 * Formats the creator's remaining count every frame but touches the label only when the text
 * differs; awake does this once already at creation.
 */
#include "presentation/supply_count.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "play/blob_creator.h"

namespace blobfall {

void SupplyCount::awake() { update(); }

void SupplyCount::update() {
  auto* label = object().getComponent<engine::Text>();
  if (!label || !blobCreator) return;
  std::string shown = FormatNumber(blobCreator->getBlobsLeft(), locale_);
  if (label->text != shown) label->setText(std::move(shown));
}

}  // namespace blobfall

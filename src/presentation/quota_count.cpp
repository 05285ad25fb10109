#include "presentation/quota_count.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "play/score_keeper.h"

namespace blobfall {

std::string QuotaCount::textFor(int put, int needed) {
  // A quota of 0 or less counts as met from the start; it shows as nothing to reach.
  const int shownNeeded = std::max(needed, 0);
  return std::to_string(put) + " / " + std::to_string(shownNeeded);
}

void QuotaCount::update() {
  auto* label = object().getComponent<engine::Text>();
  if (!label || !scoreKeeper) return;
  std::string shown = textFor(scoreKeeper->getBlobsPassed(), scoreKeeper->getBlobsNeeded());
  if (label->text != shown) label->setText(std::move(shown));
}

}  // namespace blobfall

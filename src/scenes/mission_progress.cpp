/*
 * Paints a mission's count on its row once, at start, and does not follow later changes.
 */
#include "scenes/mission_progress.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/fill_bar.h"
#include "meta/mission.h"
#include "scenes/menu_widgets.h"

namespace blobfall {

void MissionProgress::start() {
  if (!mission) return;
  // Capped, so 70 collected of 50 shows as 50 of 50.
  const int count = std::min(mission->amountCollected(), mission->Requirement);
  if (bar) bar->setValue(static_cast<float>(count), static_cast<float>(mission->Requirement));
  if (claim) claim->color = count >= mission->Requirement ? menu::kGo : menu::kButton;
}

}  // namespace blobfall

/*
 * Finds the section closest in x to this object and switches the three highlights so that only its
 * own is on. If a section is unset, nothing changes; an unset highlight is skipped.
 */
#include "presentation/sections.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace blobfall {
namespace {

float xOf(const engine::SceneObject& object) {
  if (const auto* rect = object.getComponent<engine::RectTransform>()) return rect->rect().centre().x;
  return object.position().x;
}

}  // namespace

void Sections::seeSection() {
  if (!section1 || !section2 || !section3) return;
  const std::array<float, 3> xs{xOf(*section1), xOf(*section2), xOf(*section3)};
  const float target = xOf(object());
  std::array<float, 3> nearest = xs;
  // Stable, so a tie keeps section order: with sections at 0, 10 and 20 and a target of 5, the 0
  // stays in front.
  std::ranges::stable_sort(nearest, {}, [target](float x) { return std::abs(x - target); });
  std::size_t lit = 0;
  for (std::size_t i = 0; i < xs.size(); ++i)
    if (xs[i] == nearest.front()) lit = i;
  const std::array<engine::SceneObject*, 3> highlights{section1Active.get(), section2Active.get(),
                                                       section3Active.get()};
  for (std::size_t i = 0; i < highlights.size(); ++i)
    if (highlights[i]) highlights[i]->setActive(i == lit);
}

}  // namespace blobfall

#include "presentation/goal_glow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"

namespace blobfall {

void GoalGlow::draw(engine::DrawList& list) {
  const auto* bucket = object().getComponentInChildren<engine::MeshRenderer>();
  if (!bucket) return;
  engine::Color c = bucket->material.colorProperty("_EmissionColor");
  // Materials may carry channels below 0 (dark goal colours); light cannot be negative.
  c = {std::max(c.r, 0.0f), std::max(c.g, 0.0f), std::max(c.b, 0.0f), 0.55f};
  // The swell is a few pixels either way; twelve steps a second look as smooth as sixty and
  // redraw the glow a fifth as often.
  constexpr double kStepsPerSecond = 12.0;
  const double time = std::floor(engine::Time::unscaledTime() * kStepsPerSecond) / kStepsPerSecond;
  const float pulse = 1.0f + 0.04f * std::sin(static_cast<float>(time) * 3.0f);
  list.addQuad(engine::DrawList::Space::World, sortingOrder, engine::Shape::Glow, object().position().xy(),
               size * pulse, 0.0f, c);
}

}  // namespace blobfall

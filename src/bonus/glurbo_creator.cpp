/*
 * Lays out the spots at the start, runs the clock that holds back early placements, and keeps the
 * placed and collected counts. A placed glurbo is handed this creator and calls back when it is
 * picked up or tapped. Until `start` has filled the spot list, `SpawnGlurbo` does nothing.
 */
#include "bonus/glurbo_creator.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "bonus/glurbo.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace blobfall {
namespace {

constexpr float kSpotColumns[] = {-6.0f, -3.0f, 0.0f, 3.0f, 6.0f};
constexpr float kSpotRows[] = {3.0f, 0.0f, -2.25f};

}  // namespace

void GlurboCreator::start() {
  posList_.clear();
  // The grid's outer columns come in as far as a whole glurbo needs.
  const float reach = std::max(FieldHalfWidth - GlurboRadius, 0.0f);
  // With the default sizes the reach is 6.0 - 0.9 = 5.1, so the columns at -6 and 6 move to -5.1
  // and 5.1.
  for (float y : kSpotRows)
    for (float x : kSpotColumns) posList_.push_back({std::clamp(x, -reach, reach), y});
}

void GlurboCreator::update() { timer_ += engine::Time::deltaTime(); }

void GlurboCreator::SpawnGlurbo() {
  if (timer_ <= kQuietSeconds || GlurbosSpawned_ >= MaxGlurbosAllowed || posList_.empty()) return;
  // Two draws that must agree: one chance in n.
  const int a = random_.range(0, n);
  // Upper bounds are exclusive: for n = 5, `a` has 5 values and `b` has 4, so 4 of 20 pairs agree,
  // one in five.
  const int b = random_.range(0, n - 1);
  if (a != b) return;
  // The spot stays in the list, so a later glurbo may draw it again.
  const engine::Vec2 spot = posList_[static_cast<std::size_t>(random_.range(0, static_cast<int>(posList_.size())))];
  // Counted before the template is checked, so a missing template uses up the allowance and the
  // warning cannot repeat without end.
  ++GlurbosSpawned_;
  if (!glurboTemplate) {
    engine::Log::warning("glurbo creator: no glurbo template; nothing placed");
    return;
  }
  engine::SceneObject& glurbo = scene().instantiate(glurboTemplate, {spot.x, spot.y, 0.0f});
  if (Glurbo* collectible = glurbo.getComponent<Glurbo>())
    collectible->SetCreator(*this);
  else
    engine::Log::warning("glurbo creator: the glurbo template has no Glurbo; it cannot be picked up");
  std::ostringstream line;
  line << "glurbo placed at (" << spot.x << ", " << spot.y << ")";
  engine::Log::info(line.str());
}

void GlurboCreator::AddCollected() {
  ++GlurbosCollected_;
  if (collectionSound) collectionSound->play();
  if (glurboText) glurboText->setText(std::to_string(GlurbosCollected_) + "/" + std::to_string(MaxGlurbosAllowed));
  engine::Log::info("glurbo picked up: " + std::to_string(GlurbosCollected_) + "/" + std::to_string(MaxGlurbosAllowed));
}

void GlurboCreator::GlurboTapped() {
  if (tapHintShown_) return;
  tapHintShown_ = true;
  if (tapHint) tapHint->setActive(true);
  engine::Log::info("glurbo tapped: a blob picks it up, not a finger");
}

}  // namespace blobfall

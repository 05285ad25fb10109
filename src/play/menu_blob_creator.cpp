/*
 * Keeps a shower of blobs going: each update advances the timer, tops the blobs up to the number
 * scheduled for that time, then removes the fallen ones. `spawnCount_` follows the length of
 * `spawns_`, so whatever adds or drops an entry must change both.
 */
#include "play/menu_blob_creator.h"

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace blobfall {

using engine::SceneObject;

void MenuBlobCreator::start() {
  colors_ = blobColourTable({color_1, color_2, color_3, color_4});
  // The first blob is green, as in every level.
  Spawn(2);
}

void MenuBlobCreator::update() {
  timer_ += engine::Time::deltaTime();
  ShouldSpawn();
  ShouldDestroy();
}

void MenuBlobCreator::onDisable() {
  for (const auto& blob : spawns_)
    if (blob) DestroyObject(*blob);
  spawns_.clear();
  // Blobs already gone were skipped above and not subtracted, so the count is set outright. The
  // timer keeps its value, and the schedule resumes from there.
  spawnCount_ = 0;
}

void MenuBlobCreator::Spawn(int type) {
  // Scaled before instantiating, because the new blob is made from the template.
  scaleTemplateAtRandom(blobTemplate);
  const float x = engine::Random::range(kDropLeft, kDropRight);
  const float y = engine::Random::range(kDropLowest, kDropHighest);
  SceneObject& blob = scene().instantiate(blobTemplate, {x, y, 0.0f});
  setBlobType(blob, type, colors_);
  spawns_.push_back(blob);
  ++spawnCount_;
}

void MenuBlobCreator::ShouldSpawn() {
  const auto randomType = [this] { return engine::Random::range(0, static_cast<int>(colors_.size())); };
  if (spawnCount_ == 0) {
    Spawn(randomType());
    return;
  }
  const int target = scheduledInPlay(timer_);
  while (spawnCount_ < target) Spawn(randomType());
}

// Every blob out of view goes in the same frame, however many there are.
void MenuBlobCreator::ShouldDestroy() {
  // The index moves on only past a kept blob; erasing brings the next one to the same index.
  for (std::size_t i = 0; i < spawns_.size();) {
    SceneObject* blob = spawns_[i].get();
    if (blob && blob->position().y >= kFallenBelow) {
      ++i;
      continue;
    }
    if (blob)
      DestroyObject(*blob);
    else
      --spawnCount_;  // gone with someone else; the count follows
    spawns_.erase(spawns_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Leaves the handle in `spawns_` for the caller to remove, as onDisable calls this while looping
// over them.
void MenuBlobCreator::DestroyObject(SceneObject& obj) {
  scene().destroy(obj);
  --spawnCount_;
}

}  // namespace blobfall

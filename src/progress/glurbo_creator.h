#pragma once
// The level's glurbos, the bonus game's collectibles. A correct delivery (from the score
// keeper) may place one on one of fifteen fixed spots of the field, once ten seconds of game
// time have passed and one chance in five, two at most per level; a blob that touches one
// picks it up (its `Glurbo` tells this creator), which plays the pick-up sound and shows the
// count on the HUD. The end screen reads how many were picked up; the bonus game's shards
// spend them one at a time. The bonus game draws from a generator of the creator's own
// (fixed by the run's seed, as the shared source is): its placements and the shards'
// prizes, so a level's blobs, and the next level's, fall alike with or without glurbos.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "play/collectible_creator.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace blobfall {

class GlurboCreator : public CollectibleCreator {
 public:
  /// Game seconds from the creator's start during which no glurbo is placed.
  static constexpr float kQuietSeconds = 10.0f;

  /// The collectible: a trigger collider and a `Glurbo` on its root.
  engine::Prefab glurboTemplate;
  /// The HUD count: picked up, a slash, the most a level may place.
  engine::Handle<engine::Text> glurboText;
  engine::Handle<engine::AudioSource> collectionSound;
  /// Glurbos that may be placed in a level.
  int MaxGlurbosAllowed = 2;
  /// One chance in `n` per correct delivery.
  int n = 5;

  void SpawnGlurbo() override;
  /// A blob has picked up one of this creator's glurbos.
  void AddCollected();
  /// Picked up and not yet spent.
  int GetGlurbos() const override { return GlurbosCollected_; }
  void RemoveGlurbos(int amount) { GlurbosCollected_ -= amount; }
  int GetMaxAllowed() const { return MaxGlurbosAllowed; }
  /// The bonus game's generator.
  engine::Rng& random() { return random_; }

  void start() override;
  void update() override;

  // Read by tests.
  int spawned() const { return GlurbosSpawned_; }
  float timer() const { return timer_; }
  const std::vector<engine::Vec2>& spots() const { return posList_; }

 private:
  int GlurbosCollected_ = 0;
  int GlurbosSpawned_ = 0;
  float timer_ = 0.0f;
  std::vector<engine::Vec2> posList_;
  engine::Rng random_ = engine::Random::clockSeeded();
};

}  // namespace blobfall

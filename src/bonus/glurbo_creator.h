#pragma once
// The level's glurbos, the bonus game's collectibles. A correct delivery (from the score
// keeper) may place one on one of fifteen fixed spots of the field, once ten seconds of game
// time have passed and one chance in five, two at most per level; a blob that touches one
// picks it up (its `Glurbo` tells this creator), which plays the pick-up sound and shows the
// count on the HUD. The end screen reads how many were picked up; the bonus game's shards
// spend them one at a time. The bonus game draws from a generator of the creator's own
// (fixed by the run's seed, as the shared source is): its placements and the shards'
// prizes, so a level's blobs, and the next level's, fall alike with or without glurbos.
//
// The spots form a grid of five columns by three rows; the outer columns stand where a whole
// glurbo fits between the field's walls, so none sits in a wall or half off the screen. The
// first tap of a finger on a glurbo shows `tapHint` (once per level): fingers do not pick
// glurbos up, blobs do.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "play/collectible_creator.h"

namespace engine {
class AudioSource;
class SceneObject;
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
  /// Half the field's inner width, to the walls, world units.
  float FieldHalfWidth = 6.0f;
  /// How far a glurbo's look reaches from its centre, world units.
  float GlurboRadius = 0.9f;
  /// Says that a blob, not a finger, takes a glurbo; shown on the first tap on one.
  engine::Handle<engine::SceneObject> tapHint;

  void SpawnGlurbo() override;
  /// A blob has picked up one of this creator's glurbos.
  void AddCollected();
  /// A finger has tapped one of this creator's glurbos.
  void GlurboTapped();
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
  bool tapHintShown_ = false;
  float timer_ = 0.0f;
  std::vector<engine::Vec2> posList_;
  engine::Rng random_ = engine::Random::clockSeeded();
};

}  // namespace blobfall

#pragma once
// One shard of the bonus game. Its prize, 0 to 1999 coins, is drawn when the shard is first
// shown. A tap (`Explode`) spends one of the level's glurbos and starts the break animation
// with its sound and effect; the animation's events then show the prize and add it to the
// prize display (`ShowText`) and, on the shard that spent the last glurbo, put the claim
// window in place of the shard field (`DisableShards`). With no glurbo left a tap does
// nothing. Prizes come from the glurbo creator's generator, so playing the bonus game
// leaves the blobs of the levels after it as they would have been.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/hash.h"

namespace engine {
class Animator;
class AudioSource;
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

class GlurboCreator;
class PrizeCounter;

class Shard : public engine::Component {
 public:
  /// Highest prize a shard can hide.
  static constexpr int kMaxPrize = 1999;

  engine::Handle<engine::SceneObject> exploFX;
  engine::Handle<engine::SceneObject> mist;
  /// Its trigger "Explode" plays the break.
  engine::Handle<engine::Animator> ownAnimator;
  engine::Handle<engine::Text> prizeText;
  engine::Handle<PrizeCounter> moneyPool;
  /// The bonus game's count of glurbos left.
  engine::Handle<engine::Text> glurbosText;
  engine::Handle<GlurboCreator> glurboCreator;
  /// The group of all shards.
  engine::Handle<engine::SceneObject> parentShardObj;
  engine::Handle<engine::SceneObject> claimPrizeWindow;
  engine::Handle<engine::SceneObject> postTextObj;
  engine::Handle<engine::SceneObject> prePlayTextObj, prePlayTextSubObj;
  engine::Handle<engine::AudioSource> explodeSound;

  /// The tap: spends a glurbo and breaks the shard.
  void Explode();
  /// Break animation event: shows the prize and adds it to the prize display.
  void ShowText();
  /// Break animation event, after `ShowText`: on the shard that spent the last glurbo, the
  /// claim window replaces the shard field.
  void DisableShards();

  void start() override;

  // Read by tests.
  int rewardAmount() const { return rewardAmount_; }
  bool isLast() const { return isLast_; }

 private:
  int explodeHash_ = engine::nameHash("Explode");
  int rewardAmount_ = 0;
  bool isLast_ = false;
};

}  // namespace blobfall

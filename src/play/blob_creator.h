#pragma once
// The play scene's one spawner: owns the level's supply of blobs, drops them above the field
// and keeps more in play the longer the level runs, removes fallen and judged blobs, recolours
// blobs during a colour power, and decides when the level is over: with the supply used up
// and the field empty it ends the level or offers a continue (at most two per level).
// A blob left lying above the field, where no goal can take it, would keep the field from
// ever emptying: one that nobody holds and that stays up there for a while counts as fallen.
// So does one wedged or balanced somewhere once the supply is used up: nobody holds it and it
// has not moved by its own radius for a long while, so the level can still end.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/hash.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "play/blob_types.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleEffect;
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

class ScoreKeeper;

/// Whether a finger holds one of the points of `blob`.
bool isHeld(const engine::SceneObject& blob);

class BlobCreator : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> gameOverObj;
  int BallsLeft = 30;
  engine::Handle<engine::Text> BallsText;
  engine::Handle<engine::Animator> BallsLeftAnim;
  float MinXRange = -7.0f;
  float MaxXRange = 7.0f;
  engine::Prefab blobTemplate;
  std::array<int, 3> color_1{};
  std::array<int, 3> color_2{};
  std::array<int, 3> color_3{};
  std::array<int, 3> color_4{};
  engine::Handle<ScoreKeeper> scoreKeeper;
  engine::Handle<engine::AudioSource> destroySound;
  engine::Handle<engine::SceneObject> RewardAd;

  /// The most blobs the schedule keeps in play, from 300 seconds on; every stage keeps at most
  /// as many. Only the crowded sandbox changes it, to measure the field with more or fewer.
  int mostInPlay = 7;

  /// Blobs are dropped between these heights, world units; the lower one is the top of the field.
  static constexpr float kDropLowest = 7.0f;
  static constexpr float kDropHighest = 8.0f;
  /// A blob nobody holds that stays above the top of the field this long, seconds of game
  /// time, is removed as fallen.
  static constexpr float kAboveFieldSeconds = 5.0f;
  /// A blob nobody holds that has not moved by more than its radius for this long, seconds
  /// of game time, is removed as fallen (with a puff, no sound) once the supply is used up.
  static constexpr float kLyingStillSeconds = 10.0f;

  /// Grants a continue: five blobs (set, not added), one more continue counted, offer hidden.
  void KeepGoing();
  /// Ends the level: shows the end screen and stops the score keeper.
  void EndGame();
  void ActivateSuperPower(int type);
  void DeactivateSuperPower();
  /// Removes a judged blob (with the destroy sound).
  void destroySpecific(engine::SceneObject& blob);
  void SetLevel(int level);
  void LevelController(int level);
  void AddBlobs(int blobs);
  int getBlobsLeft() const { return BallsLeft; }
  int getSpawnCount() const { return static_cast<int>(spawns_.size()); }

  void start() override;
  void update() override;

  // Read by the run summary, the bot and tests.
  const std::vector<engine::Handle<engine::SceneObject>>& spawns() const { return spawns_; }
  float timer() const { return timer_; }
  void setTimer(float seconds) { timer_ = seconds; }
  bool gameEnded() const { return gameEnded_; }
  bool offerShowing() const { return mActivated_; }
  int adCounter() const { return adCounter_; }
  bool superPowerActivated() const { return SuperPowerActivated_; }
  int blobsDropped() const { return blobsDropped_; }
  int blobsFallen() const { return blobsFallen_; }
  /// Of those fallen, the blobs removed for lying still after the supply was used up.
  int blobsLyingStill() const { return blobsLyingStill_; }
  int maxInPlay() const { return maxInPlay_; }
  int offersShown() const { return offersShown_; }
  const std::array<engine::Color, kBlobTypeCount>& colors() const { return colors_; }

 private:
  void Spawn(int type);
  void ShouldSpawn();
  void ShouldDestroy();
  void DestroyObject(engine::SceneObject& obj);
  /// Whether the blob at `spawns_[i]` has left the field: fallen below it, lying above it
  /// unheld for `kAboveFieldSeconds`, or lying still for `kLyingStillSeconds` with no supply.
  bool HasLeftField(std::size_t i);
  /// The puff and log line of a blob removed for lying still.
  void PuffAway(const engine::SceneObject& blob);
  void forgetSpawn(std::size_t i);
  void SuperPowerDestroy(int mType);
  void ChangeType(engine::SceneObject& blob, int mType);
  /// Returns true when the level ended or the offer has just been shown.
  bool CheckEndOfSupply();
  int scheduledType();

  int ballsWarningHash_ = engine::nameHash("Warning");
  float timer_ = 0.0f;
  std::array<engine::Color, kBlobTypeCount> colors_{};
  int spawnCount_ = 0;
  std::vector<engine::Handle<engine::SceneObject>> spawns_;
  // What the spawner watches of each blob in play, index for index with `spawns_`.
  struct Watch {
    float aboveField = 0.0f;  // seconds unheld above the field
    engine::Vec2 stillAt{};   // where it lay when its still count began
    float stillFor = 0.0f;    // seconds unheld within its radius of `stillAt`
  };
  std::vector<Watch> watches_;
  engine::Handle<engine::ParticleEffect> puff_;
  bool SuperPowerActivated_ = false;
  int specialType_ = 0;
  bool gameEnded_ = false;
  bool firstDrop_ = true;
  bool mActivated_ = false;
  int adCounter_ = 0;
  int blobsDropped_ = 0;
  int blobsFallen_ = 0;
  int blobsLyingStill_ = 0;
  int maxInPlay_ = 0;
  int offersShown_ = 0;
};

}  // namespace blobfall

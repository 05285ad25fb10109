#pragma once
// One mission of the mission screen, on its claim button: deliver `Requirement` blobs of
// colour `Type` over all levels played. When created it reads the colour's delivery count
// (once: later deliveries show when the screen is built again) and shows it in `NumberText`;
// `ClaimReward` pays 10 coins per required blob once, or shows why it cannot yet.
//
// Flows in: the colour counts and the claimed flag under `MissionName` from the preference
// store. Flows out: the flag and the coins, in one transaction, so a claim cut off by a kill
// at any moment leaves both or neither.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

class RewardWindow;

class Mission : public engine::Component {
 public:
  /// Coins paid per required delivery.
  static constexpr int kCoinsPerBlob = 10;

  /// The preference key of the claimed flag (1 once claimed); unique per mission.
  std::string MissionName;
  /// The colour counted: 0 blue, 1 yellow, 2 green, 3 red.
  int Type = 0;
  /// Deliveries needed; the reward is 10 coins for each.
  int Requirement = 0;
  /// Shown, stopping the game, after a claim.
  engine::Handle<RewardWindow> RewardShow;
  /// Marks the mission as claimed.
  engine::Handle<engine::SceneObject> Banner;
  /// "count/requirement".
  engine::Handle<engine::Text> NumberText;
  /// Shown when the player claims too early.
  engine::Handle<engine::SceneObject> MissionIncompleteWindow;

  /// The claim button.
  void ClaimReward();

  void awake() override;

  /// The delivery count read when the mission was created.
  int amountCollected() const { return AmountCollected; }

 private:
  int AmountCollected = 0;
  engine::Handle<engine::Button> btn;
};

}  // namespace blobfall

#pragma once
// The play scene's heads-up display and windows: score, supply, quota bar and count, stars,
// multiplier banners and icons, power and rush icons (each explained by a banner the first time
// it lights), the glurbo tap hint, the power intro overlay and the continue offer with its
// countdown.
// Built once per play scene; the game's components are wired to it.

#include <array>

#include "engine/core/math.h"
#include "play/blob_types.h"

namespace engine {
class Animator;
class Button;
class FillBar;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

class RewardTimer;
class BannerQueue;
class MissMark;
class QuotaCount;

struct PlayHud {
  /// Middle of the banners' place, canvas units from the top: just under the top bar.
  static constexpr float kBannerY = 320.0f;

  /// The bars at the top and bottom, hidden as one on the end-of-level screen.
  engine::SceneObject* root = nullptr;
  engine::Text* score = nullptr;
  engine::Text* supply = nullptr;
  engine::Animator* supplyAnimator = nullptr;
  engine::FillBar* quota = nullptr;
  /// Deliveries so far against the quota ("9 / 15"); its keeper is set by the scene.
  QuotaCount* quotaCount = nullptr;
  engine::SceneObject* levelComplete = nullptr;
  std::array<engine::SceneObject*, 3> starsUnlit{};
  std::array<engine::SceneObject*, 3> starsLit{};
  engine::SceneObject* banner2x = nullptr;
  engine::SceneObject* banner3x = nullptr;
  engine::SceneObject* icon2x = nullptr;
  engine::SceneObject* icon3x = nullptr;
  /// Blue, yellow, green, red.
  std::array<engine::SceneObject*, kBlobTypeCount> powerIcons{};
  engine::SceneObject* rushIcon = nullptr;
  engine::SceneObject* rushDisplay = nullptr;
  /// The points a wrong delivery cost, over its goal.
  MissMark* missMark = nullptr;
  /// Shows the banners above one at a time; a scene adds its own (a level's title).
  BannerQueue* banners = nullptr;
  engine::SceneObject* powerIntro = nullptr;
  engine::Text* powerIntroText = nullptr;
  engine::SceneObject* continueOffer = nullptr;
  engine::Button* declineButton = nullptr;
  engine::Button* watchButton = nullptr;
  /// The offer's countdown; its ad manager is set by the scene.
  RewardTimer* rewardTimer = nullptr;
  /// Glurbos picked up in the level, out of the most a level places.
  engine::Text* glurbos = nullptr;
  /// The banner for a tap on a glurbo; the scene hands it to the glurbo creator.
  engine::SceneObject* glurboHint = nullptr;
  /// Canvas position of the score label, where coins fly to.
  engine::Vec2 scoreAnchor{};
};

/// Builds the HUD; `colours` are the blob colours by type, for the power icons.
PlayHud buildPlayHud(engine::Scene& scene, const std::array<engine::Color, kBlobTypeCount>& colours);

}  // namespace blobfall

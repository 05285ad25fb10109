#pragma once
// The play scene's heads-up display and windows: score, supply, quota bar, stars, multiplier
// banners and icons, power and rush icons, the power intro overlay and the continue offer.
// Built once per play scene; the game's components are wired to it.

#include <array>

#include "engine/core/math.h"

namespace engine {
class Animator;
class Button;
class FillBar;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

struct PlayHud {
  /// The bars at the top and bottom, hidden as one on the end-of-level screen.
  engine::SceneObject* root = nullptr;
  engine::Text* score = nullptr;
  engine::Text* supply = nullptr;
  engine::Animator* supplyAnimator = nullptr;
  engine::FillBar* quota = nullptr;
  engine::SceneObject* levelComplete = nullptr;
  std::array<engine::SceneObject*, 3> starsUnlit{};
  std::array<engine::SceneObject*, 3> starsLit{};
  engine::SceneObject* banner2x = nullptr;
  engine::SceneObject* banner3x = nullptr;
  engine::SceneObject* icon2x = nullptr;
  engine::SceneObject* icon3x = nullptr;
  /// Blue, yellow, green, red.
  std::array<engine::SceneObject*, 4> powerIcons{};
  engine::SceneObject* rushIcon = nullptr;
  engine::SceneObject* rushDisplay = nullptr;
  engine::SceneObject* powerIntro = nullptr;
  engine::Text* powerIntroText = nullptr;
  engine::SceneObject* continueOffer = nullptr;
  engine::Button* declineButton = nullptr;
  /// Glurbos picked up in the level, out of the most a level places.
  engine::Text* glurbos = nullptr;
  /// Canvas position of the score label, where coins fly to.
  engine::Vec2 scoreAnchor{};
};

/// Builds the HUD; `colours` are the blob colours by type, for the power icons.
PlayHud buildPlayHud(engine::Scene& scene, const std::array<engine::Color, 4>& colours);

}  // namespace blobfall

#pragma once
// The end-of-level screen of a play scene: won and lost titles, the stars, the counted
// score, the next level, the bonus button and the buttons that lead on, with the glasses
// reward and the rating request as windows over it, and the bonus game between the two. Its timeline is an animation whose
// events call the screen's steps in order.

#include "services/social_links.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace blobfall {

class GameOverManager;
class GlurboCreator;
class MainMenu;
class ScoreKeeper;
class StarManager;

struct EndScreenLinks {
  ScoreKeeper* scoreKeeper = nullptr;
  StarManager* starManager = nullptr;
  /// Serves the screen's buttons.
  MainMenu* flow = nullptr;
  /// The procedural scene goes on to the next generated level, the others to the next scene.
  bool procedural = false;
  /// Hidden while the screen is shown.
  engine::SceneObject* hudCanvas = nullptr;
  engine::SceneObject* hudObj = nullptr;
  /// The rating window's store link goes through its opener.
  SocialLinks social{};
  /// The level's glurbos; with none the screen has no bonus game.
  GlurboCreator* glurbos = nullptr;
};

/// Builds the screen, hidden until the spawner shows it; returns its manager, whose object
/// is the screen.
GameOverManager& buildEndScreen(engine::Scene& scene, const EndScreenLinks& links);

}  // namespace blobfall

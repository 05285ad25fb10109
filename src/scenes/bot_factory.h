#pragma once
// Who plays a play scene when the player does not: the bots press the scenes' controls and
// drag their blobs, so they stand above the scenes, and the program hands the scene list a
// factory that adds one to each play scene it builds.

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace blobfall {

class BlobCreator;
class GoalCreator2;

/// The parts of a play scene a bot plays through.
struct PlayBotLinks {
  /// The scene's game manager; the bot is added to it.
  engine::SceneObject& manager;
  BlobCreator& blobCreator;
  GoalCreator2& goalCreator;
  /// The continue offer's controls.
  engine::Button& declineButton;
  engine::Button& watchButton;
};

class BotFactory {
 public:
  virtual ~BotFactory() = default;
  /// Adds the bot that plays the play scene of `links`.
  virtual void addPlayBot(const PlayBotLinks& links) const = 0;
};

}  // namespace blobfall

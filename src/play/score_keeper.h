#pragma once
// The level's book-keeper: score with its count-up, the streak that sets the multiplier
// (1x, 2x, 3x) and starts the rush, correct deliveries against the quota, and the stars.
// Points reach the score only after their coin has landed (as pending points); wrong
// deliveries subtract at once.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class AudioSource;
class FillBar;
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

class CameraShake;
class CoinCreator;
class CollectibleCreator;
class StarManager;
class SuperPower;

class ScoreKeeper : public engine::Component {
 public:
  int score = 0;
  engine::Handle<engine::Text> scoreText;
  engine::Handle<CoinCreator> coinCreator;
  engine::Handle<engine::AudioSource> clockSound;
  engine::Handle<engine::SceneObject> _2x, _3x;
  engine::Handle<engine::SceneObject> _2xIcon, _3xIcon;
  engine::Handle<SuperPower> superPower;
  engine::Handle<engine::SceneObject> LevelComplete;
  /// Bonus collectibles; empty until that game exists, and an empty reference skips the call.
  engine::Handle<CollectibleCreator> glurboCreator;
  engine::Handle<CameraShake> cameraShake;
  int BallsNeeded = 0;
  int BallsPut = 0;
  engine::Handle<engine::FillBar> LevelProgressBar;
  engine::Handle<StarManager> starManager;
  int star1Score = 0, star2Score = 0, star3Score = 0;
  float currentHealth = 100.0f;
  int pointsToAdd = 0;
  int multiplier = 1;
  int counter = 0;
  bool VirazOradActivated = false;
  bool gameEnded = false;

  static constexpr engine::Color kLitTint = engine::Color::rgba8(255, 255, 225, 255);
  static constexpr engine::Color kGreyTint = engine::Color::rgba8(89, 89, 89, 198);

  void addPoint(int point, engine::Vec3 position);
  void removePoint(int point);
  void addPoint2(int point) { pointsToAdd += point; }
  void addPointsToAdd(int points) { pointsToAdd += points; }
  void ActivateSuperPower(int mType);
  void DeactivateSuperPower();
  void ActivateRush();
  void ActivateVirazOrad() { VirazOradActivated = true; }
  void DeactivateVirazOrad() { VirazOradActivated = false; }
  void SetLevel(int level) { LevelController(level); }
  /// Ends the level: settles what was earned (coins in flight, pending points) and stops.
  void EndGame();
  int getScore() const { return score; }
  int getBlobsNeeded() const { return BallsNeeded; }
  int getBlobsPassed() const { return BallsPut; }
  void setScore(int value) { score = value; }
  float GetHealth() const { return currentHealth; }
  void ResetHealth() { currentHealth = 100.0f; }
  void StopAudio();

  void update() override;

  // Read by the run summary and tests.
  int maxMultiplier() const { return maxMultiplier_; }
  int rushes() const { return rushes_; }

 private:
  void updateMultiplier();
  void countPendingPoints();
  void countOnePoint();
  void updateLevelPercentage();
  static void ActivateColor(engine::Handle<engine::SceneObject>& obj);
  static void DeactivateColor(engine::Handle<engine::SceneObject>& obj);
  void LevelController(int level);
  void shake();

  int maxMultiplier_ = 1;
  int rushes_ = 0;
};

}  // namespace blobfall

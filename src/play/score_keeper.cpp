/*
 * Keeps score, streak and quota for a level. A correct delivery counts towards quota and streak at
 * once, while its value travels with a coin and comes back as `pointsToAdd`, which update feeds
 * into the score. EndGame pushes through whatever is still on its way, after which update does
 * nothing.
 */
#include "play/score_keeper.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/ui/fill_bar.h"
#include "engine/ui/text.h"
#include "play/camera_shake.h"
#include "play/coin_creator.h"
#include "play/collectible_creator.h"
#include "play/icon_tint.h"
#include "play/scoring.h"
#include "play/star_manager.h"
#include "play/super_power.h"

namespace blobfall {

void ScoreKeeper::addPoint(int point, engine::Vec3 position) {
  if (!(currentHealth > 0.0f)) return;
  // The coin is valued with the multiplier from the last update, so the delivery that lifts the
  // streak into a new tier still pays the old rate.
  if (coinCreator) coinCreator->CreateCoin(position, point * multiplier);
  ++BallsPut;
  updateLevelPercentage();
  if (glurboCreator) glurboCreator->SpawnGlurbo();
  ++counter;
  // Equality starts the rush once per streak; the counter has to fall back and climb again for
  // another.
  if (counter == scoring::kRushStreak) {
    ActivateRush();
    VirazOradActivated = true;
  }
}

void ScoreKeeper::removePoint(int point) {
  if (VirazOradActivated || !(currentHealth > 0.0f)) return;
  // At a score of zero the streak survives too, as the reset comes after this return.
  if (score < 1) return;
  score -= point;
  counter = 0;
}

void ScoreKeeper::ActivateSuperPower(int mType) {
  if (superPower) superPower->ActivateSuperPower(mType);
  shake();
}

void ScoreKeeper::DeactivateSuperPower() {
  if (superPower) superPower->DeactivateSuperPower();
}

void ScoreKeeper::ActivateRush() {
  ++rushes_;
  if (superPower) superPower->ActivateRush();
}

void ScoreKeeper::EndGame() {
  // What the player earned before the end still counts: coins in flight and pending points
  // go into the score now (lighting their stars); the coins land for the eye only.
  if (!gameEnded && coinCreator) pointsToAdd += coinCreator->settleCoinsInFlight();
  while (!gameEnded && pointsToAdd >= 1) countOnePoint();
  // Written here because update, which normally refreshes the text, returns early once the game
  // has ended.
  if (!gameEnded && scoreText) scoreText->setText(std::to_string(score));
  gameEnded = true;
}

void ScoreKeeper::StopAudio() {
  if (clockSound) clockSound->stop();
}

void ScoreKeeper::update() {
  if (gameEnded) return;
  updateMultiplier();
  countPendingPoints();
  if (scoreText) scoreText->setText(std::to_string(score));
  if (BallsPut >= BallsNeeded && LevelComplete) LevelComplete->setActive(true);
}

void ScoreKeeper::updateMultiplier() {
  const int tier = counter <= scoring::kSingleUpTo ? 1 : counter <= scoring::kDoubleUpTo ? 2 : 3;
  // Icons, banners and shake react only to a change of tier, not on every frame.
  if (tier == multiplier) return;
  multiplier = tier;
  maxMultiplier_ = std::max(maxMultiplier_, tier);
  if (_2x) _2x->setActive(tier == 2);
  if (_3x) _3x->setActive(tier == 3);
  if (tier == 2) ActivateColor(_2xIcon); else DeactivateColor(_2xIcon);
  if (tier == 3) ActivateColor(_3xIcon); else DeactivateColor(_3xIcon);
  if (tier > 1) shake();
}

void ScoreKeeper::countPendingPoints() {
  if (pointsToAdd < 1) return;
  // Each frame moves the larger half of what is pending: 30 comes in as 15, 8, 4, 2, 1.
  int i = 0;
  // `i` climbs as `pointsToAdd` falls, and the loop stops where they meet: of 5 pending, 3 are
  // moved and 2 remain.
  do {
    countOnePoint();
    ++i;
  } while (i < pointsToAdd);
}

void ScoreKeeper::countOnePoint() {
  // Going up by single points lets the equality tests below hit each star's score; a larger step
  // could jump over one.
  ++score;
  if (starManager) {
    if (score == star1Score)
      starManager->ActivateStar1();
    else if (score == star2Score)
      starManager->ActivateStar2();
    else if (score == star3Score)
      starManager->ActivateStar3();
  }
  --pointsToAdd;
}

void ScoreKeeper::updateLevelPercentage() {
  if (!LevelProgressBar) return;
  // The casts keep the fraction: 6 of 12 gives 50, where integer division would give 0.
  const float percent = static_cast<float>(BallsPut) / static_cast<float>(BallsNeeded) * 100.0f;
  LevelProgressBar->setValue(percent, 100.0f);
}

void ScoreKeeper::ActivateColor(engine::Handle<engine::SceneObject>& obj) { tintIcon(obj, kLitTint); }

void ScoreKeeper::DeactivateColor(engine::Handle<engine::SceneObject>& obj) { tintIcon(obj, kGreyTint); }

void ScoreKeeper::shake() {
  if (cameraShake) cameraShake->ShakeIt();
}

// Levels 2 to 7 keep the quota already set, and levels 1 and 2 their star scores.
void ScoreKeeper::LevelController(int level) {
  if (level == 1) BallsNeeded = 12;
  if (level >= 8 && level <= 20) BallsNeeded = 23;
  if (level >= 21 && level <= 80) BallsNeeded = 24;
  if (level >= 81 && level <= 100) BallsNeeded = 25;
  if (level >= 101 && level <= 150) BallsNeeded = 26;
  if (level >= 151) BallsNeeded = 27;
  if (level >= 3) {
    star1Score = 300;
    star2Score = 800;
    star3Score = 1111;
  }
}

}  // namespace blobfall

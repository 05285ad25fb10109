/*
 * Runs the end screen of a level. At start the deliveries are judged against the quota, a win is
 * recorded and the buttons are prepared; GameOver2 then takes the final score and shows the parts
 * for a win or a loss. Star, reward and bonus steps lead to ScoreCounter, which starts a count
 * that update carries on frame by frame. GameOver2 has to come after start, because it reads won_,
 * and before the count, because it sets finalScore_.
 */
#include "progress/game_over_manager.h"

#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/store/preference_store.h"
#include "engine/store/stored_counter.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "play/preference_keys.h"
#include "play/score_keeper.h"
#include "play/star_manager.h"
#include "play/collectible_creator.h"
#include "progress/best_stars.h"
#include "progress/level_end_ads.h"
#include "progress/level_record.h"
#include "progress/main_menu.h"

namespace blobfall {
namespace {

constexpr float kCountVolume = 0.75f;
constexpr float kPitchRise = 0.01f;
constexpr float kEndPitch = 1.24f;
constexpr float kEndVolume = 0.5f;
/// Counts up to this many points rise in pitch as they go.
constexpr int kRisingCountLimit = 100;
/// Wins between two rating requests.
constexpr int kWinsPerRatingRequest = 10;
constexpr int kTurkHatScene = 10;
constexpr int kAvatarScene = 19;
/// The build index of the first hand-made level; the ones before are the menu and the
/// procedural scene.
constexpr int kFirstHandMadeScene = 2;

int readInt(const engine::Scene& scene, std::string_view key) {
  const engine::PreferenceStore* prefs = scene.context().prefs;
  return prefs ? prefs->getInt(key) : 0;
}

}  // namespace

void GameOverManager::start() {
  if (scoreKeeper) {
    blobsPassed_ = scoreKeeper->getBlobsPassed();
    blobsNeeded_ = scoreKeeper->getBlobsNeeded();
  }
  // Read before recordWin, which can move the stored level on; the next-level label and the ad
  // check need the level just played.
  playedLevel_ = readInt(scene(), keys::kCurrentLevel);
  StarAmount_ = starManager ? starManager->ActiveAmount() : 0;
  if (blobsPassed_ >= blobsNeeded_) {
    won_ = true;
    recordWin();
  }
  engine::Log::info("end of level " + std::to_string(playedLevel_) + (won_ ? ": won" : ": lost"));
  mAudio_ = object().getComponent<engine::AudioSource>();
  glurbos_ = glurboCreator ? glurboCreator->GetGlurbos() : 0;
  if (glurbos_ == 0) dimBonusButton();
  // The label names what the next-level control loads: after a hand-made level that is the
  // next scene, whatever the procedural level stored in "currlv" is.
  nextLevel_ = proceduralLevel ? nextLevelNumber(playedLevel_) : scene().buildIndex() + 1;
  const engine::SceneLoader* loader = scene().context().loader;
  // After the last level (or a scene outside the level list) the control leads to the menu.
  const bool last = !proceduralLevel && (nextLevel_ <= 0 || (loader && !loader->hasScene(nextLevel_)));
  if (nextLevelName) nextLevelName->setText(last ? "Menu" : std::to_string(nextLevel_));
  // Before any control of the screen has taken a tap: a shown ad never takes one meant for them.
  ShouldShowInterstitialAd();
}

// A procedural win hands the win counter to advance_ to run with the level change. A hand-made win
// groups the counter and the best stars in one keepTogether call.
void GameOverManager::recordWin() {
  engine::PreferenceStore* prefs = scene().context().prefs;
  if (!prefs) return;
  const auto countWin = [prefs] { engine::addToCounter(*prefs, keys::kWins, 1); };
  if (proceduralLevel) {
    advance_.advance(*prefs, scene().context().data, countWin);
    return;
  }
  const int levelnr = scene().buildIndex();
  prefs->keepTogether([&] {
    countWin();
    // Leaves only the lambda: a scene outside the hand-made range still has its win counted, but
    // stores no stars.
    if (levelnr < kFirstHandMadeScene || levelnr > MainMenu::kLastHandMadeLevel) return;
    const std::string key = keys::bestStars(levelnr);
    const int stars = shownStars(StarAmount_);
    // The best only rises: a stored 2 stays after a win with 1 star and becomes 3 after a win with
    // 3.
    if (stars > shownStars(prefs->getInt(key))) prefs->setInt(key, stars);
  });
}

void GameOverManager::ReplayWonLevel() {
  if (engine::PreferenceStore* prefs = scene().context().prefs) advance_.takeBack(*prefs, scene().context().data);
}

// Reads finalScore_, so GameOver2 sets that first. With 14 of 15 delivered the text is "1 more
// blob needed (14 of 15)".
std::string GameOverManager::missing() const {
  const int lacking = blobsNeeded_ - blobsPassed_;
  std::string text = std::to_string(lacking) + (lacking == 1 ? " more blob" : " more blobs") + " needed (" +
                     std::to_string(blobsPassed_) + " of " + std::to_string(blobsNeeded_) + ")";
  if (scoreKeeper && finalScore_ < scoreKeeper->star1Score)
    text += "\nFirst star at " + std::to_string(scoreKeeper->star1Score) + " points";
  return text;
}

void GameOverManager::update() {
  if (ended_ && startCounting_ && !finishedCounting_) countOneFrame();
}

// Steps shrink as the target nears, and each is smaller than the distance left in its band, or
// equal to it at the last point, so a count from 0 lands exactly on a positive target. For 1200
// the first step is 225, then steps of 55 lead to 720, where steps of 13 take over.
int GameOverManager::countStep(int counter, int target) {
  if (counter <= target - 1000) return 225;
  if (counter <= target - 500) return 55;
  if (counter <= target - 100) return 13;
  if (counter <= target - 50) return 2;
  if (counter <= target) return 1;
  return 0;
}

// Adds one step and shows it; on reaching the target it swaps the looping sound for the end sound.
// For a target of 30 the pitch rises on 29 frames, from 1.0 to about 1.29, before the end pitch
// replaces it.
void GameOverManager::countOneFrame() {
  const int target = finalScore_;
  mCounter_ += countStep(mCounter_, target);
  if (finalScoreText) finalScoreText->setText(std::to_string(mCounter_));
  // A count only starts with a target other than 0, so the quotient is always defined.
  if (target <= kRisingCountLimit && mCounter_ / target == 0 && mAudio_) mAudio_->pitch += kPitchRise;
  if (mCounter_ < target) return;
  startCounting_ = false;
  // Keeps later ScoreCounter calls from counting again until AddBonus clears it.
  finishedCounting_ = true;
  if (!mAudio_) return;
  mAudio_->stop();
  mAudio_->clip = ScoreCounterEndClip;
  mAudio_->loop = false;
  mAudio_->pitch = kEndPitch;
  mAudio_->volume = kEndVolume;
  mAudio_->play();
}

void GameOverManager::GameOver2() {
  finalScore_ = scoreKeeper ? scoreKeeper->getScore() : 0;
  engine::setShown(LevelPassedTitle, won_);
  engine::setShown(LevelFailedTitle, !won_);
  engine::setShown(starsObj, won_);
  engine::setShown(LevelFailedCharacter, !won_);
  engine::setShown(NextLevelRow, won_);
  if (missingText) missingText->object().setActive(!won_);
  if (!won_) {
    if (NextLevelBtn) NextLevelBtn->interactable = false;
    if (nextLevelName) nextLevelName->color = kDimmed;
    if (missingText) missingText->setText(missing());
  }
  // Lets update advance a count; until this is set, a started count stands still.
  ended_ = true;
}

void GameOverManager::PlayGhostEntrance() {
  if (GhostWoshSound) GhostWoshSound->play();
}

void GameOverManager::DisableHUD() {
  engine::setShown(HUDCanvas, false);
  engine::setShown(HUDObj, false);
}

// The first star not won starts the count instead. With 2 stars, the calls for 1 and 2 show theirs
// and the call for 3 starts counting; with all 3 won, another step has to start it.
void GameOverManager::activateStar(int number, engine::Handle<engine::SceneObject>& star) {
  if (StarAmount_ >= number && won_)
    engine::setShown(star, true);
  else
    ScoreCounter();
}

void GameOverManager::ActivateStar1() { activateStar(1, Star1); }
void GameOverManager::ActivateStar2() { activateStar(2, Star2); }
void GameOverManager::ActivateStar3() { activateStar(3, Star3); }

bool GameOverManager::bonusGameOpen() const { return BonusGameObj && BonusGameObj->activeSelf(); }

void GameOverManager::ScoreCounter() {
  // Several steps may ask for the count, so a running or finished one is left alone. A score of 0
  // must not start, since countOneFrame divides by it, and an open bonus game puts the count off
  // until it closes.
  if (startCounting_ || finalScore_ == 0 || finishedCounting_ || bonusGameOpen()) return;
  if (mAudio_) {
    mAudio_->clip = ScoreCounterLoopClip;
    mAudio_->loop = true;
    mAudio_->pitch = 1.0f;
    mAudio_->volume = kCountVolume;
    mAudio_->play();
  }
  mCounter_ = 0;
  startCounting_ = true;
}

void GameOverManager::ShouldRewardItem() {
  if (readInt(scene(), keys::kWins) >= 1 && readInt(scene(), keys::kRewardGlasses) == 0) engine::setShown(RewardObject, true);
}

// The flag is stored as soon as the reward is shown, so a later win of the same scene does not
// show it again.
void GameOverManager::rewardForScene(int buildIndex, const char* flag) {
  if (scene().buildIndex() != buildIndex || blobsPassed_ < blobsNeeded_ || readInt(scene(), flag) != 0) return;
  engine::setShown(RewardObject, true);
  if (engine::PreferenceStore* prefs = scene().context().prefs) prefs->setInt(flag, 1);
}

void GameOverManager::ShouldRewardTurkHat() { rewardForScene(kTurkHatScene, keys::kRewardTurkHat); }
void GameOverManager::ShouldRewardAvatar() { rewardForScene(kAvatarScene, keys::kRewardAvatar); }

void GameOverManager::RewardedItemComplete() { ScoreCounter(); }

// The win recorded in start is already in the count, so the 10th, 20th and 30th wins ask, as long
// as the rated flag is 0.
void GameOverManager::ShouldRate() {
  if (readInt(scene(), keys::kWins) % kWinsPerRatingRequest == 0 && won_ && readInt(scene(), keys::kRated) == 0)
    engine::setShown(RateUsObj, true);
}

void GameOverManager::ShouldShowInterstitialAd() {
  // The level that was played: a win has moved "currlv" on already.
  if (playedLevel_ != 1 && playedLevel_ != 2 && AdManager) AdManager->ShowInterstitialAd();
}

void GameOverManager::dimBonusButton() {
  if (BonusBtn) BonusBtn->interactable = false;
  for (auto* image : {&BonusBtnImg1, &BonusBtnImg2, &BonusBtnImg3})
    if (*image) (*image)->color = kDimmed;
}

void GameOverManager::ShouldOpenBonusGame() {
  if (glurbos_ < 1) return;
  dimBonusButton();
  if (MainMusic) MainMusic->stop();
  engine::setShown(starsObj, false);
  // Muted, not stopped: a count already under way goes on silently behind the bonus game.
  if (mAudio_) mAudio_->volume = 0.0f;
  if (BonusGameGlurbosText) BonusGameGlurbosText->setText(std::to_string(glurbos_));
  engine::setShown(BonusGameObj, true);
}

// Brings back the stars and the count's volume but leaves the bonus game open and the main music
// stopped.
void GameOverManager::ResetInsteadOfClose() {
  // The star group comes back only where the results showed it: a lost level has none.
  engine::setShown(starsObj, won_);
  if (mAudio_) mAudio_->volume = kCountVolume;
}

void GameOverManager::CloseBonusGame() {
  ResetInsteadOfClose();
  // Hidden before the call below, because ScoreCounter refuses while the bonus game is active.
  engine::setShown(BonusGameObj, false);
  ScoreCounter();
}

// Clearing both flags lets the score be counted again from 0 to the new total: 80 with a bonus of
// 20 counts to 100. While the bonus game is open the call below does nothing, and CloseBonusGame
// starts the count.
void GameOverManager::AddBonus(int amount) {
  startCounting_ = false;
  finishedCounting_ = false;
  finalScore_ += amount;
  ScoreCounter();
}

}  // namespace blobfall

#pragma once
// The end-of-level screen: decides whether the level was won and counts the win (a won
// procedural level goes on to the next level in the same transaction; a won hand-made level
// keeps its best stars), shows the
// won or lost title and the stars reached, counts the final score up on its label with a
// rising tick and a closing sound, and offers what may follow: the glasses reward, the bonus
// game, a rating request, an interstitial (asked for when the screen starts, before its
// controls take a tap). Its own animation calls the steps in order; its buttons call the rest. It pays no coins: the score is shown, not banked.

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "progress/level_advance.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

class LevelEndAds;
class CollectibleCreator;
class ScoreKeeper;
class StarManager;

class GameOverManager : public engine::Component {
 public:
  /// Colour of a disabled control's parts and of the next-level number on a lost level.
  static constexpr engine::Color kDimmed{1.0f, 1.0f, 1.0f, 0.4f};

  engine::AudioClipPtr ScoreCounterLoopClip;
  engine::AudioClipPtr ScoreCounterEndClip;
  engine::Handle<engine::AudioSource> GhostWoshSound;
  engine::Handle<engine::Text> finalScoreText;
  engine::Handle<engine::Text> nextLevelName;
  /// Where the next-level control leads: true, the next procedural level ("currlv" + 1);
  /// false, the scene after this one (a hand-made level's build index is its number).
  bool proceduralLevel = true;
  /// The next-level row, hidden on a lost level, where `missingText` takes its place.
  engine::Handle<engine::SceneObject> NextLevelRow;
  /// On a lost level, says what was missing: the blobs short of the quota and, when the
  /// score did not reach it, the first star's score.
  engine::Handle<engine::Text> missingText;
  engine::Handle<StarManager> starManager;
  engine::Handle<engine::SceneObject> LevelPassedTitle, LevelFailedTitle;
  engine::Handle<engine::SceneObject> starsObj;
  engine::Handle<engine::SceneObject> LevelFailedCharacter;
  engine::Handle<engine::SceneObject> Star1, Star2, Star3;
  engine::Handle<engine::Button> NextLevelBtn;
  engine::Handle<engine::Button> BonusBtn;
  engine::Handle<engine::Image> BonusBtnImg1, BonusBtnImg2, BonusBtnImg3;
  engine::Handle<engine::SceneObject> RewardObject;
  engine::Handle<engine::SceneObject> RateUsObj;
  engine::Handle<engine::SceneObject> HUDCanvas, HUDObj;
  /// Empty until the ads are part of the scene: no interstitial is asked for.
  engine::Handle<LevelEndAds> AdManager;
  engine::Handle<ScoreKeeper> scoreKeeper;
  /// Empty until the bonus game is part of the scene: no collectibles, no bonus game.
  engine::Handle<CollectibleCreator> glurboCreator;
  engine::Handle<engine::SceneObject> BonusGameObj;
  engine::Handle<engine::Text> BonusGameGlurbosText;
  engine::Handle<engine::AudioSource> MainMusic;

  /// Shows the results: the titles for a won or lost level and the score to count to.
  void GameOver2();
  void PlayGhostEntrance();
  void DisableHUD();
  /// Light an earned end-screen star, or start the count-up at the first star not earned.
  void ActivateStar1();
  void ActivateStar2();
  void ActivateStar3();
  /// Starts the count-up from 0 unless it runs, has finished, has nothing to count or the
  /// bonus game is open.
  void ScoreCounter();
  void ShouldRewardItem();
  void RewardedItemComplete();
  void ShouldRate();
  void ShouldShowInterstitialAd();
  void ShouldOpenBonusGame();
  void CloseBonusGame();
  void ResetInsteadOfClose();
  /// Adds the bonus game's prize to the shown score and counts again from 0.
  void AddBonus(int amount);
  /// The retry control's first step: after a won procedural level, puts back the level just
  /// won (its number, look and map), so the reload plays it once more. Otherwise nothing.
  void ReplayWonLevel();
  void ShouldRewardTurkHat();
  void ShouldRewardAvatar();

  void start() override;
  void update() override;

  // Read by tests.
  bool won() const { return won_; }
  bool ended() const { return ended_; }
  int finalScore() const { return finalScore_; }
  int counter() const { return mCounter_; }
  bool counting() const { return startCounting_; }
  bool finishedCounting() const { return finishedCounting_; }
  int nextLevel() const { return nextLevel_; }
  /// The "currlv" this level was played at, read before a win moved it on.
  int playedLevel() const { return playedLevel_; }
  int glurbos() const { return glurbos_; }
  /// What a lost level lacked, as the screen says it.
  std::string missing() const;

 private:
  /// The step the count-up takes from `counter` towards `target`.
  static int countStep(int counter, int target);
  void countOneFrame();
  void activateStar(int number, engine::Handle<engine::SceneObject>& star);
  void dimBonusButton();
  bool bonusGameOpen() const;
  void rewardForScene(int buildIndex, const char* flag);
  /// Counts the win, with the procedural advance or the hand-made level's best stars.
  void recordWin();

  bool ended_ = false;
  int blobsNeeded_ = 0;
  int blobsPassed_ = 0;
  int finalScore_ = 0;
  int mCounter_ = 0;
  int StarAmount_ = 0;
  int nextLevel_ = 0;
  int playedLevel_ = 0;
  LevelAdvance advance_;
  bool startCounting_ = false;
  bool finishedCounting_ = false;
  bool won_ = false;
  engine::Handle<engine::AudioSource> mAudio_;
  int glurbos_ = 0;
};

}  // namespace blobfall

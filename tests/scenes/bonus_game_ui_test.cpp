// The bonus game as the play scene authors it: a real blob picks up a glurbo, and the end
// screen's shard field is played through its own controls.

#include "scenes/bonus_game_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonus/claim_prize.h"
#include "bonus/glurbo.h"
#include "bonus/glurbo_creator.h"
#include "bonus/shard.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "meta/money_pool.h"
#include "play/blob_creator.h"
#include "play/score_keeper.h"
#include "progress/game_over_manager.h"
#include "scenes/play_scene.h"
#include "support/engine_fixture.h"
#include "support/recording_ads.h"

namespace blobfall {
namespace {

using testing_support::EngineFixture;
using testing_support::RecordingAds;

class BonusSceneTest : public ::testing::Test {
 protected:
  BonusSceneTest() : f_([](engine::Scene& scene) { buildPlayScene(scene, {}); }) {
    f_.frames(2);
    creator = f_.scene().findAll<GlurboCreator>().front();
    blobs = f_.scene().findAll<BlobCreator>().front();
    screen = blobs->gameOverObj->getComponent<GameOverManager>();
    claim = screen->object().getComponentInChildren<ClaimPrize>();
    ads = &f_.scene().createObject("Ads").addComponent<RecordingAds>();
    // Replaces the claim's ad manager, so a claimed prize ends up in bonusAsked, where tests can
    // read the amount.
    claim->adManager = *ads;
  }

  // The name must exist in the scene and carry a Button, as neither lookup is checked for null.
  engine::Button& button(const std::string& name) {
    return *f_.scene().find(name)->getComponent<engine::Button>();
  }
  Shard& shard(int number) { return *button("Shard" + std::to_string(number)).object().getComponent<Shard>(); }
  /// Ends a won level with `glurbos` picked up and opens the bonus game by its button as
  /// soon as the screen is up, before its count-up starts.
  void openWith(int glurbos) {
    for (int i = 0; i < glurbos; ++i) creator->AddCollected();
    ScoreKeeper& keeper = *f_.scene().findAll<ScoreKeeper>().front();
    // Putting as many balls as needed is what makes the level count as won. The score of 300 is
    // the final score a later test expects.
    keeper.BallsPut = keeper.BallsNeeded;
    keeper.setScore(300);
    blobs->EndGame();
    f_.frames(18);
    button("BonusBtn").click();
    f_.frames(2);
    ASSERT_TRUE(screen->BonusGameObj->activeSelf());
  }
  // Asks about the whole hierarchy, so a window that is active itself under a hidden parent counts
  // as not shown.
  bool claimWindowShown() { return f_.scene().find("ClaimPrizeWindow")->activeInHierarchy(); }

  EngineFixture f_;
  GlurboCreator* creator = nullptr;
  BlobCreator* blobs = nullptr;
  GameOverManager* screen = nullptr;
  ClaimPrize* claim = nullptr;
  RecordingAds* ads = nullptr;
};

TEST_F(BonusSceneTest, ABlobFallingThroughAGlurboPicksItUpOnce) {
  const engine::Vec3 blob = blobs->spawns().front()->position();
  // Placed three units straight below the waiting blob, so the fall carries the blob through it.
  // The handle turns false once the glurbo is destroyed, which is how the test sees that it was
  // picked up.
  engine::Handle<engine::SceneObject> glurbo =
      f_.scene().instantiate(creator->glurboTemplate, {blob.x, blob.y - 3.0f, 0.0f});
  glurbo->getComponent<Glurbo>()->SetCreator(*creator);
  f_.frames(120);
  EXPECT_EQ(creator->GetGlurbos(), 1) << "the body's capsule counts, the rim's circles do not";
  EXPECT_FALSE(glurbo);
  EXPECT_EQ(creator->glurboText->text, "1/2");
}

TEST_F(BonusSceneTest, ABrokenShardTakesNoMoreTapsNorAnyOtherOnceTheGlurbosAreSpent) {
  // With one glurbo, the first tap on shard 5 spends it. The second tap on shard 5 and the tap on
  // shard 2 must then change nothing.
  openWith(1);
  EXPECT_EQ(screen->BonusGameGlurbosText->text, "1");
  button("Shard5").click();
  button("Shard5").click();
  button("Shard2").click();
  EXPECT_EQ(creator->GetGlurbos(), 0);
  EXPECT_FALSE(button("Shard5").interactable);
  EXPECT_FALSE(button("Shard2").interactable);
  // Shard 2's effect staying inactive shows that the refused tap did not start a break either.
  EXPECT_FALSE(shard(2).exploFX->activeSelf());
  f_.frames(70);  // the break animation runs to its end
  EXPECT_TRUE(claimWindowShown());
  EXPECT_FALSE(f_.scene().find("Shards")->activeSelf());
  // Gives the prize time to finish counting, since the claim button ignores taps until then. The
  // comparison with a one-element list below also proves that a single request was made.
  f_.frames(60);
  button("ClaimPrizeButton").click();
  EXPECT_EQ(ads->bonusAsked, (std::vector<int>{shard(5).rewardAmount()}));
  EXPECT_TRUE(screen->starsObj->activeSelf()) << "the screen behind is whole again for whatever the video brings";
}

// At ten frames a second the prizes are still counting when the claim window opens.
TEST_F(BonusSceneTest, TheClaimTakesTapsOnlyOnceThePrizeHasCounted) {
  // Two glurbos pay for two shards, and the expected prize is the sum of both rewards.
  openWith(2);
  button("Shard1").click();
  button("Shard9").click();
  const int prize = shard(1).rewardAmount() + shard(9).rewardAmount();
  // A smaller prize could finish counting before the claim window opens. No frame would then be
  // seen counting, and the test would prove nothing about the locked button.
  ASSERT_GE(prize, 700) << "this seed's prizes count for longer than the break";
  auto& pool = *f_.scene().findAll<MoneyPool>().front();
  engine::Button& claimButton = button("ClaimPrizeButton");
  int framesCounting = 0;
  // A hundred frames of 0.1 seconds give ten seconds of game time. Frames before the window shows
  // are skipped.
  for (int i = 0; i < 100; ++i) {
    f_.frames(1, 0.1f);
    if (!claimWindowShown()) continue;
    if (pool.counting()) ++framesCounting;
    EXPECT_EQ(claimButton.interactable, !pool.counting());
    // The click is made even while the button is locked. If one got through early, the first
    // recorded request would not carry the whole prize.
    claimButton.click();  // a player tapping as soon as it shows
  }
  EXPECT_GT(framesCounting, 0);
  ASSERT_FALSE(ads->bonusAsked.empty());
  EXPECT_EQ(ads->bonusAsked.front(), prize) << "the first claim that goes through carries the whole prize";
}

TEST_F(BonusSceneTest, ClosingMidBreakPaysNothingAndTheScoreCountsOn) {
  openWith(2);
  button("Shard1").click();
  // Ten frames are well short of the 70 another test allows for the break, so the game is closed
  // while the shard is still breaking.
  f_.frames(10);
  EXPECT_FALSE(screen->counting()) << "the count waits while the bonus game is open";
  button("BonusCloseButton").click();
  // Long enough for the waiting count-up to resume and reach the 300 set by openWith.
  f_.frames(200);
  EXPECT_FALSE(screen->BonusGameObj->activeSelf());
  EXPECT_TRUE(ads->bonusAsked.empty());
  EXPECT_TRUE(screen->finishedCounting());
  EXPECT_EQ(screen->finalScore(), 300);
  EXPECT_FALSE(button("BonusBtn").interactable) << "the bonus game is played once";
}

// A prize that would be lost is asked about first; nothing at stake closes at once (above).
TEST_F(BonusSceneTest, ClosingWithAPrizeAsksFirst) {
  // One of the two glurbos stays unspent, so the game is left by its close button with a prize
  // already won.
  openWith(2);
  button("Shard4").click();
  f_.frames(90);
  const int prize = shard(4).rewardAmount();
  // A prize of zero would close the game without a question, so the rest of the test needs coins
  // in this shard.
  ASSERT_GT(prize, 0) << "this seed's shard holds coins";
  auto shownWindow = [this] { return f_.scene().find("BonusLeaveWindow")->activeInHierarchy(); };
  button("BonusCloseButton").click();
  ASSERT_TRUE(shownWindow());
  EXPECT_EQ(f_.scene().find("Question")->getComponent<engine::Text>()->text,
            "Leave your " + std::to_string(prize) + " coins?");
  button("BonusStayButton").click();
  EXPECT_FALSE(shownWindow());
  EXPECT_TRUE(screen->BonusGameObj->activeSelf());
  // After staying, closing must ask again. Leaving then gives up the prize, so no request reaches
  // the ads.
  button("BonusCloseButton").click();
  button("BonusLeaveButton").click();
  EXPECT_FALSE(screen->BonusGameObj->activeSelf());
  EXPECT_TRUE(ads->bonusAsked.empty());
}

}  // namespace
}  // namespace blobfall

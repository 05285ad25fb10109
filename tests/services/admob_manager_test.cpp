// The play scene's ads through its own controls: the continue offer's watch control, the
// video's outcomes, the failure window and its freeze, the bonus pay-out and the interstitial.

#include "services/admob_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "engine/store/temp_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "play/blob_creator.h"
#include "play/score_keeper.h"
#include "progress/game_over_manager.h"
#include "scenes/ad_windows.h"
#include "scenes/play_scene.h"
#include "services/ad_fixture.h"
#include "services/reward_timer.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using engine::AdFill;
using testing::AdBench;
using testing::quickAds;
using testing_support::EngineFixture;
using testing_support::only;

// Hears the app-pause handlers as every component of the scene does.
struct PauseProbe : engine::Component {
  // Kept in order of arrival, so a doubled, missing or swapped call shows when the whole list is
  // compared.
  std::vector<bool> heard;
  void onApplicationPause(bool paused) override { heard.push_back(paused); }
};

// Sets up the play scene over a local ad network and stores in a temporary folder, so each test
// works the scene's own buttons and decides itself when a shown ad closes. The fill setting is
// passed to the constructor, because the network is built with it.
class PlayAds : public ::testing::Test {
 protected:
  explicit PlayAds(AdFill fill = AdFill::Always) : bench(quickAds(fill)) {
    // Both stores are handed over before the scene loads, so its components have them from their
    // first frame.
    f.engine().setPreferenceStore(&prefs);
    f.engine().setDataFolder(&data);
    f.engine().loadScene(1);
    // quickAds loads take two to six frames, so ten leave every fill complete before a test
    // begins.
    frames(10);  // the videos load
  }
  void frames(int n) { framesWithAds(f, bench, n); }
  // Looked up afresh on each call: a test may load the scene again, and a kept reference would
  // then belong to the scene that was left.
  BlobCreator& creator() { return only<BlobCreator>(f.scene()); }
  AdmobManager& ads() { return only<AdmobManager>(f.scene()); }
  engine::SceneObject& object(const char* name) { return *f.scene().find(name); }
  void click(const char* name) { object(name).getComponent<engine::Button>()->click(); }
  bool failureShown() { return object("AdFailWindow").activeSelf(); }
  /// Runs the supply out with the field empty, short of the quota: the offer shows.
  void runOut() {
    creator().BallsLeft = 0;
    // The loop walks a copy of the list, since destroying a blob may take it out of the list being
    // walked.
    for (const auto& blob : std::vector(creator().spawns())) creator().destroySpecific(*blob);
    frames(1);
  }
  void watch(bool toTheEnd) {
    click("WatchButton");
    // close() takes the front of the deque, so an ad must be open. A failed ASSERT leaves only
    // this helper, and the calling test carries on after it.
    ASSERT_EQ(bench.open.size(), 1u);
    bench.close(toTheEnd);
    frames(5);  // the notifications may come a few frames later
  }

  // f is declared last, so it is destroyed first, while the network and the stores it was given
  // still exist. Its builder reads bench through this, so bench must stay ahead of it.
  AdBench bench;
  blobfall::testing::TempFolder folder;
  engine::PreferenceStore prefs{folder.file("prefs.sqlite3")};
  engine::DataFolder data{folder.path};
  EngineFixture f{[this](engine::Scene& scene) {
    PlaySceneOptions options;
    options.ads = bench.units();
    buildPlayScene(scene, options);
  }};
};

// With a fill of Never no load completes, however many frames run, so asking for an ad takes the
// failure path at once.
class PlayAdsUnfilled : public PlayAds {
 protected:
  PlayAdsUnfilled() : PlayAds(AdFill::Never) {}
};

TEST_F(PlayAds, AVideoWatchedToTheEndGrantsOneContinueAndNoFailure) {
  runOut();
  ASSERT_TRUE(object("ContinueOffer").activeSelf());
  watch(true);
  // The run-out left both counts at zero, so the sum is the whole grant. A blob dropped since then
  // only moves from one count to the other: four left and one spawned still make five.
  EXPECT_EQ(creator().getBlobsLeft() + creator().getSpawnCount(), 5);  // some may be dropped already
  EXPECT_EQ(creator().adCounter(), 1);
  EXPECT_FALSE(object("ContinueOffer").activeSelf());
  EXPECT_FALSE(creator().gameEnded());
  EXPECT_FALSE(failureShown());
  EXPECT_EQ(ads().rewardAmount(), 0);
  // The next video loads after the close; a second run-out offers again, the third ends.
  frames(10);
  runOut();
  watch(true);
  EXPECT_EQ(creator().adCounter(), 2);
  runOut();
  EXPECT_TRUE(creator().gameEnded());
  EXPECT_FALSE(object("ContinueOffer").activeSelf());
}

TEST_F(PlayAds, AVideoClosedEarlyEndsTheLevelFrozenUntilTheFailureIsClosed) {
  runOut();
  watch(false);
  EXPECT_EQ(creator().adCounter(), 0);
  EXPECT_TRUE(creator().gameEnded());
  EXPECT_FALSE(object("ContinueOffer").activeSelf());
  EXPECT_TRUE(failureShown());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  click(kAdFailButton);
  EXPECT_FALSE(failureShown());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PlayAdsUnfilled, NoVideoEndsTheLevelAndTheFailureKeepsThePauseMenusFreeze) {
  runOut();
  // The pause comes before the failure so that two things hold the game at once. Closing the
  // failure window must give up its own hold only: the scale stays 0 until the resume button, and
  // only then returns to 1.
  click("PauseButton");
  ads().ShowAd();
  EXPECT_TRUE(bench.open.empty());
  EXPECT_TRUE(creator().gameEnded());
  EXPECT_TRUE(failureShown());
  click(kAdFailButton);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // the pause menu still holds the game
  click("ResumeButton");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PlayAds, TheBonusVideoPaysItsPrizeOnlyWhenWatched) {
  // A prize of 0 that was watched pays nothing yet is no failure; 80 closed early pays nothing and
  // is one. The failure window therefore follows the watching, not the sum paid.
  const struct {
    int prize;
    bool watched;
    int paid;
  } cases[] = {{120, true, 120}, {0, true, 0}, {80, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prize);
    // One bonus video per scene: each case starts a fresh one.
    f.engine().loadScene(1);
    frames(10);
    only<BlobCreator>(f.scene()).EndGame();
    frames(1);
    GameOverManager& screen = only<GameOverManager>(f.scene());
    // Both totals are read once the level has ended, so only the video can change them afterwards.
    // The preferences outlive the scene, so the first case's 120 coins are still there in the
    // second; hence the comparison with a starting value.
    const int coins = prefs.getInt("TotalScore");
    const int shown = screen.finalScore();
    // Opened by hand, so that finding it closed at the end shows that the ad's outcome closed it.
    ads().bonusGame->setActive(true);
    ads().startBonusGameAd(c.prize);
    ASSERT_EQ(bench.open.size(), 1u);
    bench.close(c.watched);
    frames(5);
    EXPECT_EQ(prefs.getInt("TotalScore"), coins + c.paid);
    EXPECT_EQ(screen.finalScore(), shown + c.paid);
    EXPECT_EQ(failureShown(), !c.watched);
    EXPECT_FALSE(ads().bonusGame->activeSelf()) << "the bonus game closes either way";
    if (!c.watched) {
      EXPECT_EQ(only<AdmobManager>(f.scene()).adFailMessage->text, AdmobManager::kBonusFailed);
    }
  }
}

TEST_F(PlayAdsUnfilled, NoBonusVideoShowsTheFailureAndPaysNothing) {
  creator().EndGame();
  frames(1);
  const int coins = prefs.getInt("TotalScore");
  ads().startBonusGameAd(150);
  EXPECT_TRUE(bench.open.empty());
  EXPECT_TRUE(failureShown());
  EXPECT_EQ(ads().adFailMessage->text, AdmobManager::kBonusFailed);
  // The failure came without a frame passing; these frames would let a late payment show itself.
  frames(5);
  EXPECT_EQ(prefs.getInt("TotalScore"), coins);
}

TEST_F(PlayAds, TheInterstitialShowsOnlyOnceLoaded) {
  ads().ShowInterstitialAd();
  ASSERT_EQ(bench.open.size(), 1u);
  EXPECT_EQ(bench.open.front().kind, engine::AdKind::Interstitial);
  bench.close(true);
  ads().ShowInterstitialAd();  // loaded once per scene: spent
  EXPECT_TRUE(bench.open.empty());
}

TEST_F(PlayAds, AShownCardHoldsTheGameAndTellsThePauseHandlers) {
  auto& probe = f.scene().createObject("Probe").addComponent<PauseProbe>();
  // Replaces the presenter that fills bench.open, so the ad is now closed by the card's own button
  // and not by bench.close().
  bench.network.setPresenter([this](engine::AdShow shown) { showAdCard(f.scene(), std::move(shown)); });
  runOut();
  click("WatchButton");
  frames(1);
  EXPECT_EQ(probe.heard, std::vector<bool>{true});
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // The offer's countdown stands still under the video.
  const float left = only<RewardTimer>(f.scene()).timer();
  // At 60 frames a second this is four seconds. Counting the frame after the tap, the close button
  // is still hidden at 241 frames and must be there at 311, so the card's wait runs on although
  // the time scale is 0.
  frames(4 * 60);
  EXPECT_EQ(only<RewardTimer>(f.scene()).timer(), left);
  EXPECT_FALSE(object(kAdCloseButton).activeInHierarchy());
  frames(70);
  ASSERT_TRUE(object(kAdCloseButton).activeInHierarchy());
  click(kAdCloseButton);
  frames(5);
  EXPECT_EQ(probe.heard, (std::vector<bool>{true, false}));
  EXPECT_EQ(creator().adCounter(), 1);
  EXPECT_EQ(f.scene().find("AdCard"), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The end screen's controls take no tap while its interstitial is up, nor before: the ad
// comes first and the screen's results after it; with no ad loaded they take taps at once.
class EndScreenAds : public PlayAds {
 protected:
  explicit EndScreenAds(AdFill fill = AdFill::Always) : PlayAds(fill) {
    // The scene is asked for when an ad is shown, not when the presenter is set, so the card lands
    // in the scene current at that moment.
    bench.network.setPresenter([this](engine::AdShow shown) { showAdCard(f.scene(), std::move(shown)); });
  }
  GameOverManager& endWon() {
    ScoreKeeper& keeper = only<ScoreKeeper>(f.scene());
    // The quota and the score are set before EndGame, so that the end screen finds a won level.
    keeper.BallsPut = keeper.BallsNeeded;
    keeper.setScore(200);
    creator().EndGame();
    frames(2);
    return only<GameOverManager>(f.scene());
  }
};

class EndScreenNoAds : public EndScreenAds {
 protected:
  EndScreenNoAds() : EndScreenAds(AdFill::Never) {}
};

TEST_F(EndScreenAds, TheInterstitialComesFirstAndTheControlsTakeTapsOnceItIsClosed) {
  // A handle turns false once its object is gone, so the test can tell that the level was left
  // without touching a dead reference.
  const engine::Handle<GameOverManager> screen = endWon();
  ASSERT_NE(f.scene().find("AdCard"), nullptr);
  // Both controls are tapped once a second for four seconds, and the frames after each tap give a
  // scene change time to happen. Had either tap worked, the handle would be empty.
  for (int second = 0; second < 4; ++second) {
    click("MenuButton");
    click("RestartButton");
    frames(60);
    ASSERT_TRUE(screen) << "a tap under the ad left the level";
  }
  EXPECT_FALSE(screen->ended()) << "the results wait for the ad";
  click(kAdCloseButton);
  frames(10);
  EXPECT_TRUE(screen->ended());
  // The same tap that did nothing under the card now leaves the level, which shows that the
  // earlier taps were held back and not merely aimed at a dead button.
  click("RestartButton");
  frames(1);
  EXPECT_FALSE(screen);
}

TEST_F(EndScreenNoAds, WithNoInterstitialLoadedTheControlsTakeTapsAtOnce) {
  const engine::Handle<GameOverManager> screen = endWon();
  frames(3);
  EXPECT_EQ(f.scene().find("AdCard"), nullptr);
  EXPECT_TRUE(screen->ended());
  click("RestartButton");
  frames(1);
  EXPECT_FALSE(screen);
}

}  // namespace
}  // namespace blobfall

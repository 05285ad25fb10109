/*
 * Exercises the level's end screen in two ways. The first fixture assembles the screen by hand in
 * a bare scene, writes the results into the score keeper, shows the screen and then calls its
 * steps one at a time, so each can be checked alone. The second loads the play scene in an engine,
 * ends a level through the blob creator and lets the frames run those steps. In both, preferences
 * live in a temporary folder and outlast a rebuilt scene, so wins, levels and rewards carry over
 * within a test. Showing the screen already records a win, so stored values must be set before
 * that.
 */
#include "progress/game_over_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/scene.h"
#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "engine/store/temp_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "play/blob_creator.h"
#include "play/control_names.h"
#include "play/score_keeper.h"
#include "play/star_manager.h"
#include "maps/map_generator.h"
#include "progress/save_system.h"
#include "scenes/menu_scene.h"
#include "scenes/play_scene.h"
#include "scenes/procedural_scene.h"
#include "progress/level_end_ads.h"
#include "support/menu_test_scene.h"
#include "support/engine_fixture.h"
#include "support/fixed_glurbos.h"
#include "support/recording_ads.h"

namespace blobfall {
namespace {

using blobfall::testing::TempFolder;
using testing_support::EngineFixture;
using testing_support::FixedGlurbos;
using testing_support::RecordingAds;

// An end screen over a finished level, outside the engine: the score keeper holds the
// results, and the screen starts when `show` makes it visible, as the spawner does.
class EndScreenTest : public ::testing::Test {
 protected:
  // Every test starts with a procedural level built but not yet shown, which leaves room to store
  // preferences first.
  EndScreenTest() { build(-1); }

  // Replaces the scene and points all the raw component pointers at the new one; anything set on
  // the old keeper, stars or ads is gone, while `prefs` and `data` keep their contents. Indexes
  // below 2, including the default -1, make a procedural level; 2 and up make a hand-made one.
  void build(int buildIndex) {
    engine::SceneContext context;
    context.prefs = &prefs;
    context.data = &data;
    context.loader = &loader;
    scene = std::make_unique<engine::Scene>(context, "level", buildIndex);
    scene->construct([&] {
      engine::SceneObject& manager = scene->createObject("GameManager");
      keeper = &manager.addComponent<ScoreKeeper>();
      keeper->gameEnded = true;
      stars = &manager.addComponent<StarManager>();
      glurbos = &manager.addComponent<FixedGlurbos>();
      ads = &manager.addComponent<RecordingAds>();
      engine::SceneObject& root = scene->createObject("GameOver");
      audio = &root.addComponent<engine::AudioSource>();
      // Must be assigned before the first `text` call below, which hangs its label under this
      // component's object.
      screen = &root.addComponent<GameOverManager>();
      // The two clips are separate objects, so comparing `audio->clip` tells the counting loop
      // from the closing sound.
      screen->ScoreCounterLoopClip = engine::Synth::build(engine::Synth::tick());
      screen->ScoreCounterEndClip = engine::Synth::build(engine::Synth::chime());
      screen->scoreKeeper = *keeper;
      screen->starManager = *stars;
      screen->glurboCreator = *glurbos;
      screen->AdManager = *ads;
      // The placeholder shows whether the screen has written a score at all: it survives when no
      // count runs.
      screen->finalScoreText = text("FinalScore", "authored");
      screen->nextLevelName = text("NextLevel", "");
      screen->missingText = text("Missing", "");
      screen->proceduralLevel = buildIndex < 2;
      screen->BonusGameGlurbosText = text("Glurbos", "");
      // These parts all start hidden, so one that a test finds visible was switched on by the
      // screen itself.
      for (auto* slot : {&screen->LevelPassedTitle, &screen->LevelFailedTitle, &screen->starsObj,
                         &screen->LevelFailedCharacter, &screen->Star1, &screen->Star2, &screen->Star3,
                         &screen->RewardObject, &screen->RateUsObj, &screen->BonusGameObj}) {
        *slot = scene->createObject("Part", &root);
        (*slot)->setActive(false);
      }
      screen->NextLevelBtn = scene->createObject("NextLevelButton", &root).addComponent<engine::Button>();
      screen->BonusBtn = scene->createObject("BonusBtn", &root).addComponent<engine::Button>();
      screen->BonusBtnImg1 = image(root);
      screen->BonusBtnImg2 = image(root);
      screen->BonusBtnImg3 = image(root);
      // The screen stays inactive until `show`, so a test can still change preferences, the star
      // threshold or the collectible count after building.
      root.setActive(false);
    });
  }
  engine::Text& text(const char* name, const char* value) {
    auto& label = scene->createObject(name, &screen->object()).addComponent<engine::Text>();
    label.text = value;
    // Neither this colour nor the one for images is the dimmed one, so a comparison with `kDimmed`
    // shows that the screen changed it.
    label.color = {1.0f, 0.8f, 0.2f, 1.0f};
    return label;
  }
  engine::Image& image(engine::SceneObject& parent) {
    auto& img = scene->createObject("Img", &parent).addComponent<engine::Image>();
    img.color = {1.0f, 0.5f, 0.0f, 1.0f};
    return img;
  }
  /// Ends the level with these results and lets the screen start.
  void show(int passed, int needed, int score, int litStars = 0) {
    keeper->BallsPut = passed;
    keeper->BallsNeeded = needed;
    keeper->score = score;
    // The results and stars have to be in place before the object is activated, because the frame
    // that follows starts the screen and settles win or loss from them.
    stars->setActiveAmount(litStars);
    screen->object().setActive(true);
    frame();
  }
  // Start runs before update, as a newly activated component needs its start first; on later calls
  // only components still waiting to start are affected by it.
  void frame() {
    scene->runStart();
    scene->runUpdate();
  }
  /// Frames until the count-up finishes (at most `limit`), with the step and the pitch
  /// change of each frame.
  struct Count {
    int frames = 0;
    // Maps a step size to the number of frames that advanced by it: {13, 1} is one frame that
    // added 13 points.
    std::map<int, int> steps;
    int pitchRises = 0;
  };
  // Runs only while the screen is counting, so the result is empty when no count was started. The
  // limit ends the loop if a count would never finish, and the frame comparison then fails instead
  // of the test hanging.
  Count countUp(int limit = 2000) {
    Count count;
    while (screen->counting() && count.frames < limit) {
      const int before = screen->counter();
      const float pitch = audio->pitch;
      frame();
      ++count.frames;
      // The step is taken from the counter before and after the frame, so a frame that adds
      // nothing is recorded under 0.
      ++count.steps[screen->counter() - before];
      // The last frame switches to the closing sound, whose pitch is its own.
      if (screen->counting() && audio->pitch > pitch) ++count.pitchRises;
    }
    return count;
  }
  // Reads the part's own flag and ignores its parents, which suits parts that are switched on and
  // off directly.
  bool shown(const engine::Handle<engine::SceneObject>& object) const { return object->activeSelf(); }

  TempFolder folder;
  engine::PreferenceStore prefs{folder.file("prefs.sqlite3")};
  engine::DataFolder data{folder.path};
  testing::RecordingLoader loader;
  // Declared after the stores and the loader it points to, so it is destroyed before them.
  std::unique_ptr<engine::Scene> scene;
  ScoreKeeper* keeper = nullptr;
  StarManager* stars = nullptr;
  FixedGlurbos* glurbos = nullptr;
  RecordingAds* ads = nullptr;
  engine::AudioSource* audio = nullptr;
  GameOverManager* screen = nullptr;
};

// With a bonus, `frames`, `steps` and `pitchRises` describe the second count alone, which runs
// from zero to score plus bonus.
struct CountCase {
  int score;
  int bonus;  // added once the first count has finished
  int frames;
  std::map<int, int> steps;
  int pitchRises;
};

// Steps shrink as the target nears. For 100 points: one step of 13, nineteen of 2 and forty-nine
// of 1 give 13 + 38 + 49 = 100 in 69 frames. The pitch rises on all of those but the last, hence
// 68, while counts of 1000 and more keep it level. A score of -1 still takes one frame, which adds
// nothing and ends the count at 0.
TEST_F(EndScreenTest, TheScoreCountsUpInSteps) {
  const CountCase cases[] = {
      {30, 0, 30, {{1, 30}}, 29},
      {100, 0, 69, {{13, 1}, {2, 19}, {1, 49}}, 68},
      {1000, 0, 105, {{225, 1}, {55, 6}, {13, 27}, {2, 23}, {1, 48}}, 0},
      {-1, 0, 1, {{0, 1}}, 0},
      {1200, 500, 110, {{225, 4}, {55, 6}, {13, 29}, {2, 22}, {1, 49}}, 0},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.score);
    build(-1);
    show(20, 15, c.score);
    screen->GameOver2();
    screen->ScoreCounter();
    ASSERT_TRUE(screen->counting());
    EXPECT_EQ(audio->clip, screen->ScoreCounterLoopClip);
    EXPECT_TRUE(audio->loop);
    EXPECT_FLOAT_EQ(audio->volume, 0.75f);
    Count count = countUp();
    if (c.bonus != 0) {
      screen->AddBonus(c.bonus);
      // The bonus does not continue from the finished total: the counter and the pitch go back to
      // their starting values and the whole sum is counted again, so 1200 plus 500 runs from 0 to
      // 1700.
      EXPECT_EQ(screen->counter(), 0);
      EXPECT_FLOAT_EQ(audio->pitch, 1.0f);
      count = countUp();
    }
    const int target = c.score + c.bonus;
    EXPECT_EQ(count.frames, c.frames);
    EXPECT_EQ(count.steps, c.steps);
    EXPECT_EQ(count.pitchRises, c.pitchRises);
    EXPECT_TRUE(screen->finishedCounting());
    EXPECT_EQ(screen->counter(), std::max(target, 0));
    EXPECT_EQ(screen->finalScoreText->text, std::to_string(std::max(target, 0)));
    EXPECT_EQ(audio->clip, screen->ScoreCounterEndClip);
    EXPECT_FALSE(audio->loop);
    EXPECT_FLOAT_EQ(audio->pitch, 1.24f);
    EXPECT_FLOAT_EQ(audio->volume, 0.5f);
    // Each count plays two sounds, the loop and the closing one, so a recount after a bonus makes
    // four.
    EXPECT_EQ(audio->playCount(), c.bonus != 0 ? 4 : 2);
    // A finished count stays finished.
    screen->ScoreCounter();
    EXPECT_FALSE(screen->counting());
  }
}

// Thirty points go up by one a frame, and each frame adds 0.01 to the pitch: after 29 frames it is
// 1 + 0.29 = 1.29, with one point left. The frame inside `show` does not matter, because the count
// has not started by then.
TEST_F(EndScreenTest, ShortCountsRiseInPitchEveryFrame) {
  show(20, 15, 30);
  screen->GameOver2();
  screen->ScoreCounter();
  for (int i = 0; i < 29; ++i) frame();
  EXPECT_NEAR(audio->pitch, 1.29f, 1e-4f);
  EXPECT_TRUE(screen->counting());
}

// Both ways into the count are tried, the direct call and a star step with no star lit, which
// would otherwise start it. Zero is refused outright, unlike -1, so no sound plays and the count
// is never marked finished.
TEST_F(EndScreenTest, AScoreOfZeroNeverCounts) {
  show(20, 15, 0);
  screen->GameOver2();
  screen->ScoreCounter();
  screen->ActivateStar1();
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_FALSE(screen->counting());
  EXPECT_FALSE(screen->finishedCounting());
  EXPECT_EQ(screen->finalScoreText->text, "authored");
  EXPECT_EQ(audio->playCount(), 0);
}

// A bonus can ask for the count before `GameOver2` has run. The request is kept, not dropped: five
// frames leave the counter at 0, and the first frame after the results takes one step towards 40 +
// 10 = 50.
TEST_F(EndScreenTest, ACountStartedBeforeTheResultsWaitsForThem) {
  show(20, 15, 40);
  screen->AddBonus(10);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(screen->counter(), 0);
  screen->GameOver2();
  frame();
  EXPECT_EQ(screen->counter(), 1);
}

struct StarCase {
  int passed;
  int litStars;
  bool won;
  int shownStars;
  int countStartsAt;  // the star step that starts the count-up; 4: none does
};

// The first star step that finds no earned star starts the count. With two stars lit, steps 1 and
// 2 show theirs and step 3 starts it; with all three lit none of the steps does. A lost level
// shows no stars even if three were lit, so its count starts at step 1.
TEST_F(EndScreenTest, TheStarStepsLightEarnedStarsThenStartTheCount) {
  const StarCase cases[] = {
      {15, 2, true, 2, 3},
      {15, 3, true, 3, 4},
      {15, 0, true, 0, 1},
      {14, 3, false, 0, 1},
  };
  for (const StarCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.passed << " passed, " << c.litStars << " stars");
    build(-1);
    show(c.passed, 15, 300, c.litStars);
    screen->GameOver2();
    EXPECT_EQ(screen->won(), c.won);
    EXPECT_EQ(shown(screen->LevelPassedTitle), c.won);
    EXPECT_EQ(shown(screen->LevelFailedTitle), !c.won);
    EXPECT_EQ(shown(screen->starsObj), c.won);
    EXPECT_EQ(shown(screen->LevelFailedCharacter), !c.won);
    EXPECT_EQ(screen->NextLevelBtn->interactable, c.won);
    EXPECT_EQ(screen->nextLevelName->color == GameOverManager::kDimmed, !c.won);
    int countStartedAt = 4;
    const std::function<void()> steps[] = {[&] { screen->ActivateStar1(); }, [&] { screen->ActivateStar2(); },
                                           [&] { screen->ActivateStar3(); }};
    for (int step = 0; step < 3; ++step) {
      steps[step]();
      // Only the first step that leaves the screen counting is noted, since the later ones find it
      // counting as well.
      if (screen->counting() && countStartedAt == 4) countStartedAt = step + 1;
    }
    EXPECT_EQ(countStartedAt, c.countStartsAt);
    const int lit = shown(screen->Star1) + shown(screen->Star2) + shown(screen->Star3);
    EXPECT_EQ(lit, c.shownStars);
  }
}

// The extra frame after `show` would reveal a win that is counted per update: 4 wins must become
// 5, not 6. The loss that follows uses the same preferences and must leave both the wins and the
// level as they are.
TEST_F(EndScreenTest, AWinCountsOnceAndTheNextLevelIsShown) {
  prefs.setInt("Wins", 4);
  prefs.setInt("currlv", 7);
  show(15, 15, 200);
  frame();
  EXPECT_EQ(prefs.getInt("Wins"), 5);
  EXPECT_EQ(screen->nextLevel(), 8);
  EXPECT_EQ(screen->nextLevelName->text, "8");
  EXPECT_EQ(prefs.getInt("currlv"), 8) << "a won procedural level goes on at once";

  build(-1);
  show(14, 15, 200);
  EXPECT_EQ(prefs.getInt("Wins"), 5);
  EXPECT_EQ(prefs.getInt("currlv"), 8);

  // A count at the top of what an integer holds stays there.
  build(-1);
  prefs.setInt("Wins", 2147483647);
  show(15, 15, 200);
  EXPECT_EQ(prefs.getInt("Wins"), 2147483647);
}

// A won hand-made level keeps its best stars for the level select; a loss keeps none.
TEST_F(EndScreenTest, AWonHandMadeLevelKeepsItsBestStars) {
  struct Case {
    int passed;
    int stars;
    int best;
  };
  for (const Case c : {Case{15, 2, 2}, Case{15, 1, 2}, Case{3, 3, 2}, Case{15, 3, 3}, Case{15, 7, 3}}) {
    SCOPED_TRACE(::testing::Message() << c.passed << " passed, " << c.stars << " stars");
    build(7);
    show(c.passed, 15, 300, c.stars);
    EXPECT_EQ(prefs.getInt("BestStars7"), c.best);
  }
  EXPECT_FALSE(prefs.hasKey("currlv")) << "a hand-made level leaves the procedural level alone";
}

// The label follows the kind of level: the procedural scene 1 names the stored level plus one, 30
// to 31, while hand-made scene 5 names scene 6. Scene 19 has no hand-made level after it, so its
// label names the menu.
TEST_F(EndScreenTest, TheNextLevelLabelNamesWhatTheNextLevelControlLoads) {
  struct Case {
    int buildIndex;
    const char* label;
  };
  prefs.setInt("currlv", 30);
  // The procedural scene goes on from "currlv"; a hand-made level to the scene after it.
  for (const Case c : {Case{1, "31"}, Case{5, "6"}, Case{18, "19"}, Case{19, "Menu"}}) {
    SCOPED_TRACE(c.buildIndex);
    build(c.buildIndex);
    show(15, 15, 200);
    EXPECT_EQ(screen->nextLevelName->text, c.label);
  }
}

// The text is built from two independent shortfalls. With 8 of 12 blobs, 4 are missing, and 120
// points lie under the first star's 300, which adds the second line. With 11 of 12 the wording
// turns singular, and a score of exactly 300 counts as reaching the star, so that line is left
// out.
TEST_F(EndScreenTest, ALostLevelSaysWhatWasMissing) {
  struct Case {
    int passed;
    int score;
    const char* missing;
  };
  for (const Case c : {Case{8, 120, "4 more blobs needed (8 of 12)\nFirst star at 300 points"},
                       Case{11, 300, "1 more blob needed (11 of 12)"}}) {
    build(-1);
    // The threshold sits on the keeper, which every build replaces, so it is set again for each
    // case.
    keeper->star1Score = 300;
    show(c.passed, 12, c.score);
    screen->GameOver2();
    EXPECT_TRUE(screen->missingText->object().activeSelf());
    EXPECT_EQ(screen->missingText->text, c.missing);
  }
  build(-1);
  show(12, 12, 100);
  screen->GameOver2();
  EXPECT_FALSE(screen->missingText->object().activeSelf());
}

// A stored level may be anything an integer holds; the next one never wraps round.
TEST_F(EndScreenTest, TheNextLevelAfterTheLargestIsItself) {
  prefs.setInt("currlv", 2147483647);
  show(15, 15, 200);
  EXPECT_EQ(screen->nextLevel(), 2147483647);
  EXPECT_EQ(screen->nextLevelName->text, "2147483647");
}

struct PromptCase {
  int winsBefore;
  int rated;
  int rewardGlasses;
  bool won;
  bool rateShown;
  bool rewardShown;
};

// The number of wins that decides is the one after this level, so 19 wins before a victory count
// as 20. The rating needs a win just now, while the glasses only need at least one win on record
// and no claim yet, so a loss can still bring them up.
TEST_F(EndScreenTest, TheRatingAndRewardWindowsComeWhenDue) {
  const PromptCase cases[] = {
      {19, 0, 0, true, true, true},     // the twentieth win
      {19, 1, 1, true, false, false},   // rated and rewarded already
      {20, 0, 0, false, false, true},   // a loss: no rating, the reward still waits
      {0, 0, 0, false, false, false},   // never won: nothing
      {0, 0, 0, true, false, true},     // the first win brings the glasses
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.winsBefore << " wins before, won " << c.won);
    build(-1);
    // Set after the build but before `show`, which adds the win; a win counted in the previous
    // case is overwritten here.
    prefs.setInt("Wins", c.winsBefore);
    prefs.setInt("Rated", c.rated);
    prefs.setInt("RewardGlasses", c.rewardGlasses);
    show(c.won ? 15 : 3, 15, 100);
    screen->GameOver2();
    screen->ShouldRewardItem();
    screen->ShouldRate();
    EXPECT_EQ(shown(screen->RateUsObj), c.rateShown);
    EXPECT_EQ(shown(screen->RewardObject), c.rewardShown);
  }
}

// Each case calls both reward checks, so the one meant for the other level has its chance to
// misfire. The second build keeps the preferences, and the flag stored the first time must then
// hold the window back. Level 11 has neither reward.
TEST_F(EndScreenTest, TheSceneRewardsComeOnceOnTheirOwnLevels) {
  const struct {
    int buildIndex;
    const char* flag;
  } cases[] = {{10, "RewardTurkHat"}, {19, "RewardAvatar"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    build(c.buildIndex);
    show(15, 15, 100);
    screen->ShouldRewardTurkHat();
    screen->ShouldRewardAvatar();
    EXPECT_TRUE(shown(screen->RewardObject));
    EXPECT_EQ(prefs.getInt(c.flag), 1);
    build(c.buildIndex);
    show(15, 15, 100);
    screen->ShouldRewardTurkHat();
    screen->ShouldRewardAvatar();
    EXPECT_FALSE(shown(screen->RewardObject));
  }
  build(11);
  show(15, 15, 100);
  screen->ShouldRewardTurkHat();
  screen->ShouldRewardAvatar();
  EXPECT_FALSE(shown(screen->RewardObject));
}

// The screen asks for its interstitial when it starts, by the level that was played: a win
// has moved "currlv" on by then.
TEST_F(EndScreenTest, TheFirstTwoLevelsShowNoInterstitial) {
  for (const bool won : {true, false})
    for (int level : {1, 2, 3, 0}) {
      SCOPED_TRACE(::testing::Message() << "level " << level << (won ? " won" : " lost"));
      build(-1);
      prefs.setInt("currlv", level);
      show(won ? 15 : 3, 15, 100);
      // A won level 2 has already stored 3 and must still show nothing, while a won level 0 has
      // stored 1 and must still show one. Judging by the stored value would get both wrong. The
      // count starts afresh for each case because the build makes a new recorder.
      EXPECT_EQ(ads->interstitialsShown, level == 1 || level == 2 ? 0 : 1);
      EXPECT_EQ(screen->playedLevel(), level);
    }
}

TEST_F(EndScreenTest, WithoutCollectiblesTheBonusButtonIsDimmed) {
  show(15, 15, 100);
  EXPECT_FALSE(screen->BonusBtn->interactable);
  EXPECT_EQ(screen->BonusBtnImg1->color, GameOverManager::kDimmed);
  EXPECT_EQ(screen->BonusBtnImg3->color, GameOverManager::kDimmed);
  // The call is made directly, past the disabled button, so the screen itself has to refuse to
  // open the game.
  screen->ShouldOpenBonusGame();
  EXPECT_FALSE(shown(screen->BonusGameObj));
}

// Opening the bonus game hides the stars, uses up its button and holds back a count requested
// meanwhile. `ResetInsteadOfClose` brings the stars back but leaves the game open; only
// `CloseBonusGame` hides it, and the count is then running without another request.
TEST_F(EndScreenTest, TheBonusGameHoldsTheCountUntilItCloses) {
  // Has to come before `show`, as the button's state is already settled after the first frame.
  glurbos->count = 3;
  show(15, 15, 100);
  EXPECT_TRUE(screen->BonusBtn->interactable);
  screen->GameOver2();
  screen->ShouldOpenBonusGame();
  EXPECT_TRUE(shown(screen->BonusGameObj));
  EXPECT_FALSE(shown(screen->starsObj));
  EXPECT_FALSE(screen->BonusBtn->interactable);
  EXPECT_EQ(screen->BonusGameGlurbosText->text, "3");
  screen->ScoreCounter();
  EXPECT_FALSE(screen->counting());
  screen->ResetInsteadOfClose();
  EXPECT_TRUE(shown(screen->starsObj));
  EXPECT_TRUE(shown(screen->BonusGameObj));
  screen->CloseBonusGame();
  EXPECT_FALSE(shown(screen->BonusGameObj));
  EXPECT_TRUE(screen->counting());
  EXPECT_FLOAT_EQ(audio->volume, 0.75f);
}

// Closing the bonus game brings the stars back after a win; after a loss that same step must not
// reveal them.
TEST_F(EndScreenTest, ALostLevelKeepsItsStarsHiddenAfterTheBonusGame) {
  glurbos->count = 1;
  show(3, 15, 100);
  screen->GameOver2();
  screen->ShouldOpenBonusGame();
  screen->CloseBonusGame();
  EXPECT_FALSE(shown(screen->starsObj));
}

// The end screen as the play scene builds it: the spawner shows it, its timeline runs the
// steps, and its controls answer by their names.
class PlaySceneEndTest : public ::testing::Test {
 protected:
  /// `generated`: the procedural scene with its map generator; else the play rig alone.
  explicit PlaySceneEndTest(bool generatedMaps = false) : generated(generatedMaps) {
    // The stores go in before the scene is loaded, so that its components find them, and level 4
    // is stored first for the same reason. Tests that need another level store it and load the
    // scene again.
    f.engine().setPreferenceStore(&prefs);
    f.engine().setDataFolder(&data);
    prefs.setInt("currlv", 4);
    f.engine().loadScene(1);
    f.frames(10);
  }
  template <class T>
  T& only() {
    // Takes the first match without checking that it is the only one, and needs at least one in
    // the scene.
    return *f.scene().findAll<T>().front();
  }
  void endLevel(bool won, int score) {
    ScoreKeeper& keeper = only<ScoreKeeper>();
    // Exactly the needed number is enough to win, and none at all is a loss whatever the score.
    // The score is set before the level ends, because the end screen counts up to it.
    keeper.BallsPut = won ? keeper.BallsNeeded : 0;
    keeper.setScore(score);
    only<BlobCreator>().EndGame();
    // Long enough for the timeline to run its steps and for the counts used here to finish, so
    // tests can look at the final state.
    f.frames(300);
  }
  engine::Button& button(const char* name) { return *f.scene().find(name)->getComponent<engine::Button>(); }
  // Unlike the check in the hand-built fixture, this one includes the parents: a control inside a
  // hidden window counts as hidden.
  bool shown(const char* name) { return f.scene().find(name)->activeInHierarchy(); }
  /// A finger down and up on the middle of the named control, as a player taps.
  void tap(const char* name) {
    // Press and release fall in separate frames, and the position goes through the canvas mapping.
    // The touch therefore lands on whatever lies on top at that point, whereas `click` on a button
    // ignores anything covering it.
    const engine::Vec2 at =
        engine::CanvasMapping::forViewport(f.engine().screenSize()).toViewport(button(name).rect().centre());
    f.fingers().beginFrame();
    f.fingers().press(0, at);
    f.engine().frame(testing_support::EngineFixture::kFrame);
    f.fingers().beginFrame();
    f.fingers().release(0);
    f.engine().frame(testing_support::EngineFixture::kFrame);
  }

  TempFolder folder;
  engine::PreferenceStore prefs{folder.file("prefs.sqlite3")};
  engine::DataFolder data{folder.path};
  // Must stay ahead of `f`, whose scene builder reads it; `f` comes last so that the engine is
  // gone before the stores it uses.
  bool generated = false;
  testing_support::EngineFixture f{[this](engine::Scene& scene) {
    PlaySceneOptions options;
    options.procedural = true;
    if (generated)
      buildProceduralScene(scene, options);
    else
      buildPlayScene(scene, options);
  }};
};

class GeneratedEndTest : public PlaySceneEndTest {
 protected:
  GeneratedEndTest() : PlaySceneEndTest(true) {}
};

TEST_F(PlaySceneEndTest, AWonLevelCountsUpOffersTheGlassesAndGoesOn) {
  endLevel(true, 120);
  GameOverManager& screen = only<GameOverManager>();
  EXPECT_EQ(&screen.object(), only<BlobCreator>().gameOverObj.get());
  EXPECT_TRUE(screen.won());
  EXPECT_TRUE(screen.finishedCounting());
  EXPECT_EQ(f.scene().find("FinalScore")->getComponent<engine::Text>()->text, "120");
  EXPECT_EQ(f.scene().find("NextLevelNumber")->getComponent<engine::Text>()->text, "5");
  EXPECT_TRUE(shown("LevelPassedTitle"));
  EXPECT_FALSE(shown("HUDCanvas"));
  EXPECT_FALSE(shown("PauseButton"));
  EXPECT_FALSE(button("BonusBtn").interactable);
  EXPECT_EQ(prefs.getInt("Wins"), 1);
  ASSERT_TRUE(shown("RewardWindow"));

  // A handle turns false once its object is destroyed, so it can tell whether the level was left.
  // The plain reference above must not be used after the next scene loads.
  const engine::Handle<GameOverManager> old = screen;
  tap(kNextLevelButton);  // under the window: the window takes the finger
  ASSERT_TRUE(old) << "the level stays";
  ASSERT_TRUE(shown("RewardWindow"));
  tap(kRewardClaimButton);
  EXPECT_FALSE(shown("RewardWindow"));
  EXPECT_TRUE(SaveSystem(data).CheckItem("Nerd"));
  EXPECT_EQ(prefs.getString("Glasses"), "Nerd");
  EXPECT_EQ(prefs.getInt("RewardGlasses"), 1);
  EXPECT_EQ(prefs.getInt("currlv"), 5) << "the win stored the next level";

  button("NextLevelButton").click();
  f.frames(1);
  EXPECT_FALSE(old);
  // Next only loads: the level went from 4 to 5 when the win was recorded, and going on must not
  // raise it a second time.
  EXPECT_EQ(prefs.getInt("currlv"), 5);
}

// The win and the next level are one write: a game killed on the end screen, before Next,
// starts again at the next level with the win counted once.
TEST_F(GeneratedEndTest, AKillBetweenTheEndScreenAndNextCountsOneWin) {
  endLevel(true, 120);
  {
    // A second store opened on the same file sees what has been written to disk, not what the
    // running game merely holds in memory. The block closes it before play continues.
    const engine::PreferenceStore disk(folder.file("prefs.sqlite3"));
    EXPECT_EQ(disk.getInt("Wins"), 1);
    EXPECT_EQ(disk.getInt("currlv"), 5);
    EXPECT_EQ(disk.getInt("ShouldLoadMap"), 0);
  }
  EXPECT_FALSE(SaveSystem(data).LoadMap()) << "the won level's map is cleared";
  f.engine().loadScene(1);  // the next start
  f.frames(10);
  EXPECT_EQ(only<MapGenerator>().level, 5);
  EXPECT_FALSE(only<MapGenerator>().loadedMap()) << "the next level gets a new map";
  endLevel(true, 120);
  EXPECT_EQ(prefs.getInt("Wins"), 2);
  EXPECT_EQ(prefs.getInt("currlv"), 6);
}

// Retry after a win plays the won level once more on its own map, and goes on from there
// only when that is won again; the menu shows the level that comes next.
TEST_F(GeneratedEndTest, RetryAfterAWinReplaysTheWonLevel) {
  prefs.setInt("RewardGlasses", 1);  // no window over the controls
  prefs.setInt("MapSetting", 2);
  prefs.setInt("currlv", 5);
  // The fixture has already loaded level 4, so the scene is loaded again to play level 5 with the
  // second look.
  f.engine().loadScene(1);
  f.frames(10);
  // Kept as a value to compare with later: the win clears the saved map, and the retry has to
  // bring the same one back.
  const std::optional<Map> played = SaveSystem(data).LoadMap();
  ASSERT_TRUE(played);
  endLevel(true, 120);
  EXPECT_EQ(prefs.getInt("currlv"), 6);
  EXPECT_EQ(prefs.getInt("MapSetting"), 3) << "level 6 brings the next look";
  // Retry undoes the step forward in full: the level returns from 6 to 5, the look from 3 to 2,
  // and the map of the won level is used again.
  button("RestartButton").click();
  f.frames(10);
  EXPECT_EQ(prefs.getInt("currlv"), 5);
  EXPECT_EQ(prefs.getInt("MapSetting"), 2);
  EXPECT_EQ(only<MapGenerator>().level, 5);
  EXPECT_TRUE(only<MapGenerator>().loadedMap());
  EXPECT_EQ(SaveSystem(data).LoadMap(), played);
  endLevel(false, 10);
  button("RestartButton").click();  // a lost replay stays on the level
  f.frames(10);
  EXPECT_EQ(prefs.getInt("currlv"), 5);
  endLevel(true, 120);
  button("MenuButton").click();
  f.frames(1);
  EXPECT_EQ(prefs.getInt("currlv"), 6);
  // The first win and the won replay each count, and the lost replay between them does not, so the
  // total is two.
  EXPECT_EQ(prefs.getInt("Wins"), 2);

  // A separate engine shares the same stores, as a fresh visit to the menu would. Scene 1 is only
  // a stub, there so that the play button has something to load.
  engine::Engine menu([] {
    engine::SceneList list;
    list.byIndex[0] = [](engine::Scene& scene) { buildMenuScene(scene); };
    list.byIndex[1] = [](engine::Scene& scene) { scene.createObject("Level"); };
    return list;
  }());
  menu.setPreferenceStore(&prefs);
  menu.setDataFolder(&data);
  menu.loadScene(0);
  menu.frame(EngineFixture::kFrame);
  EXPECT_EQ(menu.scene()->find("CurrentLevel")->getComponent<engine::Text>()->text, "6");
  menu.scene()->find("PlayButton")->getComponent<engine::Button>()->click();
  EXPECT_EQ(menu.scene()->find("LevelName")->getComponent<engine::Text>()->text, "Level 6");
}

TEST_F(PlaySceneEndTest, ALostLevelShowsTheSadBlobAndOnlyRestartsOrLeaves) {
  prefs.setInt("Wins", 3);
  // Marks the glasses as claimed. With three wins on record their window would otherwise appear
  // even after a loss.
  prefs.setInt("RewardGlasses", 1);
  endLevel(false, 40);
  EXPECT_TRUE(shown("LevelFailedTitle"));
  EXPECT_TRUE(shown("LevelFailedCharacter"));
  EXPECT_FALSE(shown("Stars"));
  EXPECT_FALSE(button("NextLevelButton").interactable);
  EXPECT_FALSE(shown("RewardWindow"));
  EXPECT_FALSE(shown("RateUsWindow"));
  EXPECT_EQ(prefs.getInt("Wins"), 3);
  EXPECT_TRUE(only<GameOverManager>().finishedCounting());
}

// The rating request lies over the glasses reward: a finger on the claim beneath it goes to the
// rating window until that is closed.
TEST_F(PlaySceneEndTest, TheRatingWindowTakesTheFingersMeantForTheRewardBeneath) {
  // Nine wins before this one make it the tenth, which brings the rating window; the glasses are
  // still unclaimed, so both windows are open together.
  prefs.setInt("Wins", 9);
  endLevel(true, 300);
  ASSERT_TRUE(shown("RateUsWindow"));
  ASSERT_TRUE(shown("RewardWindow"));
  tap(kRewardClaimButton);
  EXPECT_EQ(prefs.getInt("RewardGlasses"), 0);
  EXPECT_TRUE(shown("RewardWindow"));
  tap(kRateLaterButton);
  EXPECT_FALSE(shown("RateUsWindow"));
  tap(kRewardClaimButton);
  EXPECT_EQ(prefs.getInt("RewardGlasses"), 1);
  EXPECT_FALSE(shown("RewardWindow"));
}

TEST_F(PlaySceneEndTest, TheRatingWindowClosesWithLater) {
  prefs.setInt("Wins", 9);
  // With the glasses already claimed, the rating window is the only one open.
  prefs.setInt("RewardGlasses", 1);
  endLevel(true, 300);
  ASSERT_TRUE(shown("RateUsWindow"));
  button("RateLaterButton").click();
  EXPECT_FALSE(shown("RateUsWindow"));
}

}  // namespace
}  // namespace blobfall

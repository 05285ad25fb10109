// The flow bot in small scenes of named buttons: a menu with a tutorial and a play control,
// and a play scene whose level the test ends, with an end screen, its windows and its bonus
// game; then the real game against a date service of a fixed day, for what the menu's errands
// do.

#include "app/flow_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/run_budget.h"
#include "bots/flow_bot.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/store/temp_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "play/blob_creator.h"
#include "play/score_keeper.h"
#include "scenes/ui_factory.h"
#include "support/child_process.h"
#include "support/fixed_glurbos.h"

namespace blobfall {
namespace {

using testing_support::FixedGlurbos;

// The fixed step of the fixture's frames; seconds() uses it to turn times into frame counts.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMenu = 0;
constexpr int kPlay = 1;
const UiPlace kWholeScreen{{0.5f, 0.5f}, {}, {1080.0f, 1920.0f}};

// The scenes write the name of each accepted click to the journal, so a test compares the bot's
// path with a list of names. Game time passes only through frames() and seconds(), which makes the
// waits exact and independent of the machine's speed.
class FlowRunTest : public ::testing::Test {
 protected:
  FlowRunTest() : engine_(scenes()) {}

  // A flow run of `levels` levels, attached before the first scene loads.
  FlowRun& start(int levels, int firstScene = kMenu) {
    CommandLine options;
    options.autoplay = true;
    options.playLevels = levels;
    run_ = std::make_unique<FlowRun>(options);
    run_->attach(engine_);
    engine_.loadScene(firstScene);
    // The reference is good until start() is called again or the fixture ends.
    return *run_;
  }

  // Called while the engine is still being constructed, so it just stores the builders. They run
  // at each scene load and read the fixture's settings as they stand then.
  engine::SceneList scenes() {
    engine::SceneList list;
    list.byIndex[kMenu] = [this](engine::Scene& scene) { buildMenu(scene); };
    list.byIndex[kPlay] = [this](engine::Scene& scene) { buildPlay(scene); };
    return list;
  }

  engine::Button& button(UiFactory& ui, const std::string& name, engine::SceneObject* parent, float y,
                         std::function<void()> click) {
    return ui.button(name, parent, {{0.5f, 0.0f}, {0.0f, y}, {400.0f, 150.0f}}, name, {1, 1, 1, 1}, std::move(click));
  }

  // With the tutorial shown, the bot has to finish it before pressing play, which the journal
  // records as "tutorial", "play".
  void buildMenu(engine::Scene& scene) {
    UiFactory ui(scene);
    engine::SceneObject* tutorial = &ui.group("Tutorial", nullptr, kWholeScreen);
    tutorial->setActive(withTutorial);
    button(ui, "TutorialDoneButton", tutorial, 1500.0f, [this, tutorial] {
      journal.push_back("tutorial");
      tutorial->setActive(false);
    });
    engine::Scene* menu = &scene;
    engine::Button& play = button(ui, "PlayButton", nullptr, 1200.0f, [this, menu] {
      journal.push_back("play");
      // Loaded asynchronously, so the play scene is not up when the click returns; untilPlaying()
      // waits for it.
      menu->context().loader->loadSceneAsync(kPlay);
    });
    play.interactable = playInteractable;
  }

  // The level ends when the test says so; the end screen shows its windows as asked.
  void buildPlay(engine::Scene& scene) {
    UiFactory ui(scene);
    engine::SceneObject& field = scene.createObject("Field");
    auto& keeper = field.addComponent<ScoreKeeper>();
    // endLevel() relies on this number: 10 balls put is a win, 3 a loss.
    keeper.BallsNeeded = 10;
    auto& creator = field.addComponent<BlobCreator>();
    engine::SceneObject* end = &ui.group("EndScreen", nullptr, kWholeScreen);
    end->setActive(false);
    creator.gameOverObj = *end;
    engine::Scene* play = &scene;
    // Makes the click handler for a control that loads the play scene again. A press while a
    // window is open is swallowed without a journal entry, so a bot that does not clear the
    // windows first shows up as a missing name.
    auto reload = [this, play](const char* what) {
      return [this, play, what] {
        if (windowOpen()) return;  // as the real end screen does
        journal.push_back(what);
        play->context().loader->loadScene(kPlay);
      };
    };
    button(ui, "NextLevelButton", end, 1150.0f, reload("next"));
    button(ui, "RestartButton", end, 1350.0f, reload("restart"));
    engine::SceneObject* pause = &ui.group("PauseWindow", nullptr, kWholeScreen);
    pause->setActive(false);
    button(ui, "PauseButton", nullptr, 100.0f, [this, pause] {
      journal.push_back("pause");
      pause->setActive(true);
    });
    // The pause window is not among those windowOpen() looks at, so this restart is not blocked by
    // the window it sits in.
    button(ui, "PauseRestartButton", pause, 900.0f, reload("pause-restart"));
    buildBonusGame(ui, field.addComponent<FixedGlurbos>(), *end);
    float y = 500.0f;
    // Two windows, each closed by its one button, at heights 700 and 900. Their names are the
    // button's name plus "Window", which openWindow() and windowOpen() depend on.
    for (const char* name : {"ClaimButton", "RateLaterButton"}) {
      engine::SceneObject* window = &ui.group(std::string(name) + "Window", nullptr, kWholeScreen);
      window->setActive(false);
      y += 200.0f;
      button(ui, name, window, y, [this, window, name] {
        journal.push_back(name);
        window->setActive(false);
      });
    }
  }

  // The bonus button opens three shards; each spends a glurbo and then takes no taps, and
  // once the glurbos are spent the claim control shows. Close leaves the game.
  void buildBonusGame(UiFactory& ui, FixedGlurbos& glurbos, engine::SceneObject& end) {
    glurbos.count = glurbosInLevel;
    engine::SceneObject* game = &ui.group("BonusGameWindow", nullptr, kWholeScreen);
    game->setActive(false);
    engine::Button& open = button(ui, "BonusBtn", &end, 950.0f, [this, game] {
      journal.push_back("BonusBtn");
      game->setActive(true);
    });
    // With no glurbos in the level the button stays greyed, so the other tests pass the end screen
    // without entering the game.
    open.interactable = glurbosInLevel > 0;
    engine::Button* openButton = &open;
    engine::SceneObject* claimWindow = &ui.group("ClaimWindow", game, kWholeScreen);
    claimWindow->setActive(false);
    // Records the press and closes nothing, which leaves the bot to get out through the close
    // button.
    button(ui, "ClaimPrizeButton", claimWindow, 1200.0f, [this] { journal.push_back("ClaimPrizeButton"); });
    button(ui, "BonusCloseButton", game, 1700.0f, [this, game] {
      journal.push_back("BonusCloseButton");
      game->setActive(false);
    });
    // Shared by the three click handlers, which run long after this function has returned. Each
    // needs the full list, including shards made after it.
    auto shards = std::make_shared<std::vector<engine::Button*>>();
    for (int i = 1; i <= 3; ++i) {
      const std::string name = "Shard" + std::to_string(i);
      // Made without a handler because the handler set below needs the button's own address.
      engine::Button* shard = &button(ui, name, game, 200.0f * static_cast<float>(i), nullptr);
      shards->push_back(shard);
      FixedGlurbos* left = &glurbos;
      shard->onClick = [this, name, shard, shards, left, claimWindow, openButton] {
        journal.push_back(name);
        // Greyed from the first shard on, so that the game cannot be entered again once it is
        // closed.
        openButton->interactable = false;
        shard->interactable = false;
        // With two glurbos the first shard leaves one and stops here. The second reaches zero,
        // greys the shard still untouched and shows the claim window.
        if (--left->count > 0) return;
        for (engine::Button* other : *shards) other->interactable = false;
        claimWindow->setActive(true);
      };
    }
  }

  // Needs the play scene to be up, since the lookups are used without a check and the menu has no
  // such windows.
  bool windowOpen() {
    engine::Scene& scene = *engine_.scene();
    for (const char* name : {"ClaimButtonWindow", "RateLaterButtonWindow", "BonusGameWindow"})
      if (scene.find(name)->activeSelf()) return true;
    return false;
  }

  // Stops early once the run has finished, so less time may pass than was asked for.
  void frames(int n) {
    for (int i = 0; i < n && !(run_ && run_->finished()); ++i) {
      engine_.fingers().beginFrame();
      engine_.frame(kFrame);
    }
  }
  // Rounds to the nearest frame: a quotient that comes out just under 120 for two seconds would
  // otherwise be cut to 119.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  // Runs until the play scene is up, at most a minute.
  void untilPlaying() {
    for (int i = 0; i < 3600 && engine_.scene()->buildIndex() != kPlay; ++i) frames(1);
    // A failure here ends this helper but not the calling test, which carries on with its next
    // line.
    ASSERT_EQ(engine_.scene()->buildIndex(), kPlay);
  }
  // Needs the play scene, whose keeper and creator it takes unchecked. The count is set before the
  // level is ended, so that the result is judged by it.
  void endLevel(bool won) {
    engine::Scene& scene = *engine_.scene();
    scene.findAll<ScoreKeeper>().front()->BallsPut = won ? 10 : 3;
    scene.findAll<BlobCreator>().front()->EndGame();
  }
  // Takes the button's name, not the window's: "ClaimButton" opens "ClaimButtonWindow".
  void openWindow(const char* button) { engine_.scene()->find(std::string(button) + "Window")->setActive(true); }

  // This and the next two settings are read when a scene is built. Set before start(), they shape
  // the first scene; changed later, they wait for the next load.
  bool withTutorial = true;
  bool playInteractable = true;
  int glurbosInLevel = 0;
  std::vector<std::string> journal;
  std::unique_ptr<FlowRun> run_;
  // Declared last and so destroyed first, while the journal and the run that its scenes' callbacks
  // and the attached run use still exist.
  engine::Engine engine_;
};

TEST_F(FlowRunTest, PlaysItsLevelsThroughTheScreensAndEndsWhenTheNextSceneIsUp) {
  FlowRun& run = start(2);
  untilPlaying();
  EXPECT_EQ(journal, (std::vector<std::string>{"tutorial", "play"}));

  endLevel(true);
  // Stops one second short of the wait; the two seconds that follow end one second past it.
  seconds(FlowBot::kEndScreenSeconds - 1.0f);
  EXPECT_EQ(journal.size(), 2u) << "the end screen's timeline runs first";
  seconds(2.0f);
  EXPECT_EQ(journal.back(), "next");
  // One of two levels is done, so the run goes on in the scene just loaded.
  EXPECT_FALSE(run.finished());

  endLevel(false);
  seconds(FlowBot::kEndScreenSeconds + 1.0f);
  EXPECT_EQ(journal.back(), "restart") << "a lost level is played again";
  EXPECT_TRUE(run.finished());
  EXPECT_EQ(engine_.scene()->buildIndex(), kPlay);
  // The lost level counts as played but not as won.
  EXPECT_EQ(run.record()->levelsPlayed, 2);
  EXPECT_EQ(run.record()->levelsWon, 1);
  nlohmann::json summary;
  EXPECT_EQ(run.finish(summary), kExitSuccess);
  const nlohmann::json noCoins = {{"missions", 0}, {"daily", 0}, {"quick_cash", 0}, {"bonus", 0}, {"purchases", 0}};
  // The whole summary is compared, so a field added to it fails here until it is listed.
  EXPECT_EQ(summary, (nlohmann::json{{"levels_played", 2},
                                     {"levels_won", 1},
                                     {"missions_claimed", 0},
                                     {"daily_claimed", 0},
                                     {"continues", 0},
                                     {"coins_from", noCoins},
                                     {"bonus_paid", 0},
                                     {"glurbos_collected", 0}}));
}

// The claim window is opened first, yet the rating is answered first: the order comes from the bot
// and not from which window appeared earlier.
TEST_F(FlowRunTest, WindowsOnTheEndScreenComeFirstAndTheRatingBeforeTheReward) {
  withTutorial = false;
  // Begins in the play scene, without passing through the menu.
  start(1, kPlay);
  endLevel(true);
  seconds(4.0f);
  openWindow("ClaimButton");
  openWindow("RateLaterButton");
  seconds(1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"RateLaterButton", "ClaimButton"}));
  // The end screen has been up long enough, but a window just closed: another may follow.
  seconds(FlowBot::kQuietSeconds - 0.5f);
  EXPECT_EQ(journal.size(), 2u);
  seconds(1.0f);
  EXPECT_EQ(journal.back(), "next");
}

TEST_F(FlowRunTest, PlaysTheBonusGameWhenGlurbosWereCollectedThenGoesOn) {
  withTutorial = false;
  glurbosInLevel = 2;
  FlowRun& run = start(1, kPlay);
  endLevel(true);
  // Long enough for the wait on the end screen, both shards and the claim. The third shard is
  // missing from the journal because two glurbos were collected.
  seconds(FlowBot::kEndScreenSeconds + 3.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"BonusBtn", "Shard1", "Shard2", "ClaimPrizeButton"}))
      << "one shard per glurbo, and one claim";
  // Brings the time since the level's end to twice the end screen's wait, and the bot is still
  // holding back.
  seconds(FlowBot::kEndScreenSeconds - 3.0f);
  EXPECT_EQ(journal.size(), 4u) << "the claim's video is given time to close the game";
  seconds(5.0f);
  ASSERT_EQ(journal.size(), 6u);
  EXPECT_EQ(journal[4], "BonusCloseButton") << "the claim left the game open: the bot leaves it";
  EXPECT_EQ(journal[5], "next");
  nlohmann::json summary;
  // Called to fill the summary; the exit code is not looked at here.
  run.finish(summary);
  EXPECT_EQ(summary["glurbos_collected"], 2);
}

// No blob comes or goes in the fixture's level: once that has lasted long enough, the bot
// restarts the level through the pause menu, and the level does not count as played.
TEST_F(FlowRunTest, RestartsALevelInWhichNoBlobComesOrGoes) {
  withTutorial = false;
  FlowRun& run = start(1);
  untilPlaying();
  // Two blobs at most, each put on the field at once as it drops, where it stays.
  engine_.scene()->findAll<BlobCreator>().front()->mostInPlay = 2;
  const auto stuck = [this](float s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) {
      for (engine::SceneObject* object : engine_.scene()->objects())
        if (!object->getComponent<engine::RectTransform>() && object->position().y >= BlobCreator::kDropLowest)
          object->setPosition({object->position().x, 0.0f, 0.0f});
      frames(1);
    }
  };
  // Five seconds short of the stall limit there must be no pause yet; the further thirty carry the
  // level well past it.
  stuck(FlowBot::kStallSeconds - 5.0f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "pause"), 0);
  stuck(30.0f);
  // One pause and one restart: the reloaded level begins its own count. It also has a new creator,
  // so the limit of two set above no longer holds there.
  EXPECT_EQ(journal, (std::vector<std::string>{"play", "pause", "pause-restart"}));
  EXPECT_EQ(run.record()->levelsPlayed, 0);
  // The restart did not end the run, which still has its one level to play; ending the new one
  // counts it.
  endLevel(true);
  seconds(12.0f);
  EXPECT_EQ(run.record()->levelsPlayed, 1);
}

TEST_F(FlowRunTest, LeavesButtonsThatAreHiddenOrGreyedAlone) {
  withTutorial = false;
  playInteractable = false;
  FlowRun& run = start(1);
  seconds(5.0f);
  EXPECT_TRUE(journal.empty());
  engine::Button* play = engine_.scene()->find("PlayButton")->getComponent<engine::Button>();
  play->interactable = true;
  // The wait runs from when the button became usable, not from when the scene was loaded: five
  // seconds have already gone by and it still is not pressed.
  seconds(FlowBot::kSettleSeconds - 0.2f);
  EXPECT_TRUE(journal.empty()) << "a button that just came on is given a moment";
  seconds(1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"play"}));
  EXPECT_FALSE(run.finished());
  nlohmann::json summary;
  // The play button was pressed but no level ended, so asking for the result now gives the code
  // for unplayed levels and a count of zero.
  EXPECT_EQ(run.finish(summary), kExitLevelsUnplayed) << "a run whose frames ran out tells so by its exit code";
  EXPECT_EQ(summary["levels_played"], 0);
}

// The limit grows with the levels asked for, three here on top of the menu's share, and an
// explicit frame count of 10 replaces the sum.
TEST(FlowRunFramesTest, AFlowRunGetsFramesForItsLevels) {
  CommandLine options;
  EXPECT_EQ(headlessFrameLimit(options), kDefaultHeadlessFrames);
  options.playLevels = 3;
  EXPECT_EQ(headlessFrameLimit(options), kMenuFrames + 3 * kFramesPerLevel);
  options.frames = 10;
  EXPECT_EQ(headlessFrameLimit(options), 10);
  // Default options ask for no levels, and a run made from them is inactive.
  EXPECT_FALSE(FlowRun(CommandLine{}).active());
}

using testing_support::ChildProcess;

// The last line the program writes, read to its end.
std::string lastLine(ChildProcess& program) {
  // Read with no deadline, until the program's output ends.
  std::string out;
  while (program.readUntil(ChildProcess::Clock::time_point::max(), out)) {
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  // When there is no line break, rfind gives npos, and adding one wraps to zero, so the whole
  // output is returned.
  return out.substr(out.rfind('\n') + 1);
}

TEST(FlowRunEconomyTest, TheMenuPaysTheGiftAndTheMissionsAndItsCoinsBuyACosmeticThatIsWorn) {
  // Port 0 lets the system choose a free port, which is why the address is read from the service's
  // first line. The fixed date puts both games on the same day.
  ChildProcess service(BLOBFALL_DATE_SERVICE, {"--port", "0", "--date", "24-12-2026"});
  std::string line;
  service.readLine(ChildProcess::Clock::now() + std::chrono::seconds(30), line);
  const std::size_t at = line.find("http://");
  ASSERT_NE(at, std::string::npos) << line;
  // Shared by the two games below, so the second starts from what the first saved.
  testing::TempFolder data;
  // The shop is open from the first menu on; five levels finish the first missions.
  const std::string url = line.substr(at, line.find('\n') - at);
  const std::vector<std::string> args{"--headless", "--autoplay", "--from-menu", "--play-levels", "5",
                                      "--level",    "5",          "--fixed-dt",  "0.0166667",     "--seed",
                                      "9",          "--data-dir", data.path,     "--date-service", url};
  auto play = [&args] {
    ChildProcess game(BLOBFALL_BINARY, args, "/dev/null");
    // The output is drained before the wait, since a program blocked on a full pipe would not
    // exit.
    const std::string summary = lastLine(game);
    const int status = game.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << summary;
    // Parsing without exceptions turns a garbled line into a discarded value, which the is_object
    // check below catches for the first game.
    return nlohmann::json::parse(summary, nullptr, false);
  };
  const nlohmann::json first = play();
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first["daily_claimed"], 1);
  EXPECT_GE(first["missions_claimed"].get<int>(), 1);
  const auto owned = first["owned"].get<std::vector<std::string>>();
  ASSERT_TRUE(std::ranges::any_of(owned, [](const std::string& item) { return item != "Nerd"; }))
      << "a cosmetic is bought, not only the end screen's glasses: " << first;
  // The summary lists what is worn by slot; the slots do not matter here, so just the item names
  // are kept. An empty name stands for a slot with nothing on.
  std::vector<std::string> worn;
  for (const auto& [slot, item] : first["worn"].items()) worn.push_back(item.get<std::string>());
  EXPECT_NE(std::ranges::find(worn, owned.back()), worn.end()) << "the cosmetic bought last is worn: " << first;
  for (const std::string& item : worn)
    EXPECT_TRUE(item.empty() || std::ranges::find(owned, item) != owned.end()) << item << " is worn but not owned";
  EXPECT_GE(first["coins"].get<int>(), 0);

  const nlohmann::json again = play();
  // Same day and same data folder, so the gift taken by the first game is not given again.
  EXPECT_EQ(again["daily_claimed"], 0) << "one gift a day";
  // The second game may buy more, but what the first one bought must still be there.
  EXPECT_GE(again["owned"].size(), owned.size());
}

}  // namespace
}  // namespace blobfall

// The menu scene as a player meets it: the first start, the tutorial, the play button, the
// level select and its locks, the settings and the way back from every screen.

#include "scenes/menu_scene.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "engine/store/foreign_lock.h"
#include "engine/store/temp_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "play/preference_keys.h"
#include "progress/level_stars.h"
#include "progress/save_notice.h"
#include "progress/save_system.h"
#include "scenes/menu_navigation.h"

namespace blobfall {
namespace {

// Counts the times a file of a folder is opened, from the kernel's notices, so a test sees
// real reads (the folder is watched, since a rewrite puts a new file in the old one's place;
// closes are watched too, since the kernel folds a run of identical notices into one).
class OpenCounter {
 public:
  // The descriptor is non-blocking so that take() can empty the queue and return, where a blocking
  // read would hang the test once no notice was left.
  OpenCounter(const std::string& folder, std::string name)
      : fd_(inotify_init1(IN_NONBLOCK)), watch_(inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE)),
        name_(std::move(name)) {}
  // Closing the inotify descriptor drops its watch as well, so watch_ needs no removal of its own.
  ~OpenCounter() { close(fd_); }
  // Check this before relying on a count: with no watch set, take() returns 0, and an upper bound
  // such as "at most 2" would pass without having seen anything.
  bool watching() const { return fd_ >= 0 && watch_ >= 0; }
  /// Opens since the last call.
  int take() {
    int opens = 0;
    // The records are read in place through a cast, so the buffer needs the alignment of
    // inotify_event. 4096 bytes hold several records even with the longest file names, and a
    // buffer too small for the next record would make read fail.
    alignas(inotify_event) std::array<char, 4096> buffer{};
    // One read may return several records and the queue may need several reads; the loop ends when
    // read returns -1 because nothing is waiting.
    for (ssize_t n; (n = read(fd_, buffer.data(), buffer.size())) > 0;)
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
        // A notice about the folder itself carries no name (len is 0), so the length is checked
        // before the name is read. Closes are in the stream only to keep opens apart and are not
        // counted.
        if ((event->mask & IN_OPEN) != 0 && event->len > 0 && name_ == event->name) ++opens;
        // Records differ in size: len covers the name with its padding, so header plus len is the
        // start of the next record.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    return opens;
  }

 private:
  // Declared before watch_ because members are initialised in this order and watch_ is made from
  // fd_.
  int fd_;
  int watch_;
  std::string name_;
};

// Runs the real menu scene over a store and a data folder in a temporary directory, so each test
// begins as a new player. Preferences set before start() are what the menu finds when it loads;
// after that, tests drive it with fingers, the back key or direct clicks, and read the result from
// the objects, the store and the mixer.
class MenuSceneTest : public ::testing::Test {
 protected:
  // The engine gets pointers to prefs and data. Both are declared before engine_, so they exist by
  // now and outlive it when the fixture is torn down.
  MenuSceneTest() : engine_(scenes(), std::make_unique<engine::NullAudioDevice>()) {
    engine_.setPreferenceStore(&prefs);
    engine_.setDataFolder(&data);
  }

  // Index 0 is the real menu. Indices 1 to 19 hold one bare object named "Level", enough for
  // untilLoaded() to notice the change of scene and for buildIndex() to tell which one was loaded.
  static engine::SceneList scenes() {
    engine::SceneList list;
    list.byIndex[0] = [](engine::Scene& scene) { buildMenuScene(scene); };
    for (int index = 1; index <= 19; ++index)
      list.byIndex[index] = [](engine::Scene& scene) { scene.createObject("Level"); };
    return list;
  }
  /// Starts the menu with the tutorial already behind the player.
  void startPlayed() {
    // Both values are needed: a finished tutorial without a win shows the tutorial again. This
    // overwrites Wins with 1, so a test that needs another number of wins sets both itself and
    // calls start().
    prefs.setInt("tutorial", 1);
    prefs.setInt("Wins", 1);
    start();
  }
  // May be called again within a test: the menu is built anew over the same preferences, as on the
  // player's next start.
  void start() {
    engine_.loadScene(0);
    frames(2);
  }
  // Keys are cleared after each frame, so a key set before the call is seen by the first frame
  // alone. At 60 frames a second, frames(200) is about 3.3 seconds.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine_.fingers().beginFrame();
      engine_.frame(1.0f / 60.0f);
      engine_.keys().clear();
    }
  }
  engine::Scene& scene() { return *engine_.scene(); }
  // Finds objects on closed screens too, which the tests rely on when they ask whether something
  // is hidden.
  engine::SceneObject& object(const std::string& name) {
    engine::SceneObject* found = scene().find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  engine::Button& button(const std::string& name) { return *object(name).getComponent<engine::Button>(); }
  // Asks for the whole chain of parents: an object that is switched on itself still counts as
  // hidden while its screen is closed.
  bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
  std::string screen() { return scene().findAll<MenuNavigation>().front()->current(); }
  /// Taps the button as a finger would, at the middle of its rectangle.
  void tap(const std::string& name) {
    // The button's rectangle is in canvas units and fingers are in viewport units, so the centre
    // is mapped through the same screen size the engine uses.
    const engine::Vec2 at =
        engine::CanvasMapping::forViewport(engine_.screenSize()).toViewport(button(name).rect().centre());
    // Press and release fall in two separate frames, each opened by beginFrame(), so the engine
    // sees the finger go down and then lift. Unlike click(), this depends on the finger really
    // reaching the button.
    engine_.fingers().beginFrame();
    engine_.fingers().press(0, at);
    engine_.frame(1.0f / 60.0f);
    engine_.fingers().beginFrame();
    engine_.fingers().release(0);
    engine_.frame(1.0f / 60.0f);
    frames(1);
  }
  /// Runs frames until a level scene is up (a background load takes a few).
  void untilLoaded() {
    // The limit of 60 frames keeps a load that never ends from hanging the test; the check of
    // buildIndex() that follows then fails.
    for (int i = 0; i < 60 && !scene().find("Level"); ++i) frames(1);
  }
  /// Clicks the button and lets the menu catch up.
  void open(const std::string& buttonName) {
    // Calls the button directly, without a finger, for steps where getting to a screen is not what
    // is being tested.
    button(buttonName).click();
    frames(1);
  }
  void back() {
    engine_.keys().back = true;
    frames(1);
  }

  // The order matters: data and prefs take their paths from folder, and engine_ points to both.
  // Destruction runs the other way, so the engine goes first and the folder last.
  testing::TempFolder folder;
  engine::DataFolder data{folder.path};
  engine::PreferenceStore prefs{folder.file("prefs.sqlite3")};
  engine::Engine engine_;
};

// Begins with an empty store: the menu itself has to write level 1 as the current and unlocked
// level. The tutorial stops game time, and the tap on its button must work all the same.
TEST_F(MenuSceneTest, TheFirstStartBeginsAtLevelOneWithTheTutorialHoldingTheGame) {
  start();
  EXPECT_EQ(prefs.getInt("currlv"), 1);
  EXPECT_EQ(object("CurrentLevel").getComponent<engine::Text>()->text, "1");
  const auto level1 = SaveSystem(data).GetLevel(1);
  ASSERT_TRUE(level1.has_value());
  EXPECT_TRUE(level1->unlocked);
  EXPECT_EQ(screen(), "Tutorial");
  EXPECT_FALSE(shown("MainScreen"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);

  tap("TutorialDoneButton");
  EXPECT_EQ(prefs.getInt("tutorial"), 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(screen(), "MainScreen");
  EXPECT_TRUE(shown("PlayButton"));
  // Without a won level the tutorial comes back on the next start.
  start();
  EXPECT_EQ(screen(), "Tutorial");
}

// The notice is there only while saving does not work, and says what that means.
TEST_F(MenuSceneTest, TheMainScreenSaysWhileProgressCannotBeSaved) {
  startPlayed();
  EXPECT_FALSE(shown("SaveNoticeText"));
  {
    // BEGIN IMMEDIATE takes SQLite's write lock from another connection, so the setInt below
    // cannot reach the file while this scope lasts.
    testing::ForeignLock lock(folder.file("prefs.sqlite3"), {"BEGIN IMMEDIATE"});
    prefs.setInt("Wins", 2);
    frames(1);
    EXPECT_TRUE(shown("SaveNoticeText"));
    EXPECT_NE(object("SaveNoticeText").getComponent<engine::Text>()->text.find("purchases and claims wait"),
              std::string::npos);
  }
  // The lock went with the scope. No new value is set here, so the notice has to go without any
  // action of the player.
  frames(2);
  EXPECT_FALSE(shown("SaveNoticeText"));

  testing::TempFolder elsewhere;
  // The parent folder does not exist, so there is no saved progress to read, and the notice must
  // say so rather than speak of saving alone.
  const engine::PreferenceStore nothingRead(elsewhere.file("no-folder/prefs.sqlite3"));
  EXPECT_NE(SaveNotice::noticeFor(nothingRead).find("you play as a new player"), std::string::npos);
  {
    // This unnamed store is gone at the end of the statement, so the 5 is saved before the lock is
    // taken. The store opened under the lock must then get a different text from the one that read
    // nothing.
    engine::PreferenceStore{elsewhere.file("prefs.sqlite3")}.setInt("currlv", 5);
    testing::ForeignLock lock(elsewhere.file("prefs.sqlite3"), {"BEGIN EXCLUSIVE"});
    const engine::PreferenceStore readOnly(elsewhere.file("prefs.sqlite3"));
    EXPECT_NE(SaveNotice::noticeFor(readOnly).find("You play from your saved progress"), std::string::npos);
  }
}

TEST_F(MenuSceneTest, BackCannotSkipTheTutorial) {
  start();
  back();
  EXPECT_EQ(screen(), "Tutorial");
}

// The stored level is shown on the menu and on the loading screen, yet the scene loaded is index
// 1: Play opens the same scene for any stored level. The click is checked before another frame
// runs, so the loading screen must be up at once.
TEST_F(MenuSceneTest, PlayStartsTheProceduralSceneAtTheStoredLevel) {
  prefs.setInt("currlv", 7);
  startPlayed();
  EXPECT_EQ(object("CurrentLevel").getComponent<engine::Text>()->text, "7");
  button("PlayButton").click();
  EXPECT_EQ(object("LevelName").getComponent<engine::Text>()->text, "Level 7");
  EXPECT_EQ(screen(), "LoadingScreen");
  untilLoaded();
  EXPECT_EQ(scene().buildIndex(), 1);
}

// The finger's way to the same place: something lying over the button would stop this tap but not
// the direct click() of the test above.
TEST_F(MenuSceneTest, TheFingerOnThePlayButtonStartsTheGame) {
  startPlayed();
  tap("PlayButton");
  untilLoaded();
  EXPECT_EQ(scene().buildIndex(), 1);
}

// Level n opens after n - 1 wins. With 2 wins, levels 2 and 3 are open and 4 to 19 locked, and
// level 5 asks for 4 wins. A locked tile is not interactable, yet a tap on it must still bring the
// note and shake the lock.
TEST_F(MenuSceneTest, WinsOpenTheLevelsInTurnAndLockedTilesSayWhatOpensThem) {
  prefs.setInt("tutorial", 1);
  prefs.setInt("Wins", 2);
  start();
  open("LevelsButton");
  EXPECT_EQ(screen(), "LevelSelect");
  EXPECT_FALSE(shown("MainScreen"));
  for (int levelnr = 2; levelnr <= 19; ++levelnr) {
    const bool earned = levelnr <= 3;
    EXPECT_EQ(button("Level" + std::to_string(levelnr)).interactable, earned) << levelnr;
    EXPECT_EQ(object("Level" + std::to_string(levelnr)).findChild("Lock")->activeSelf(), !earned) << levelnr;
  }
  EXPECT_FALSE(shown("LockedNote"));
  tap("Level5");
  EXPECT_EQ(scene().buildIndex(), 0);
  EXPECT_TRUE(shown("LockedNote"));
  EXPECT_EQ(object("LockedNote").getComponent<engine::Text>()->text, "Level 5 opens after 4 wins");
  EXPECT_EQ(object("Level5").findChild("Lock")->getComponent<engine::Animator>()->currentState(), "Shake");
  frames(200);  // the note goes after a few seconds
  EXPECT_FALSE(shown("LockedNote"));

  open("UnlockAllButton");
  for (int levelnr = 2; levelnr <= 19; ++levelnr) {
    EXPECT_TRUE(button("Level" + std::to_string(levelnr)).interactable) << levelnr;
    EXPECT_FALSE(object("Level" + std::to_string(levelnr)).findChild("Lock")->activeSelf()) << levelnr;
  }
  tap("Level5");
  untilLoaded();
  // A level tile loads the scene of its own number, unlike the play button, which goes to index 1.
  EXPECT_EQ(scene().buildIndex(), 5);
}

TEST_F(MenuSceneTest, TheLevelSelectShowsTheBestStarsOfEachLevel) {
  prefs.setInt("BestStars2", 3);
  prefs.setInt("BestStars3", 1);
  prefs.setInt("BestStars4", 9);  // held to three
  startPlayed();
  open("LevelsButton");
  // Counts the stars whose colour equals the tile's own lit colour, so the test holds no colour of
  // its own. A level with nothing stored, such as 5, gives 0.
  const auto lit = [this](int levelnr) {
    engine::SceneObject& button = object("Level" + std::to_string(levelnr));
    const engine::Color on = button.getComponent<LevelStars>()->lit;
    int count = 0;
    for (int i = 1; i <= 3; ++i)
      count += button.findChild("Star" + std::to_string(i))->getComponent<engine::Image>()->color == on;
    return count;
  };
  EXPECT_EQ(lit(2), 3);
  EXPECT_EQ(lit(3), 1);
  EXPECT_EQ(lit(4), 3);
  EXPECT_EQ(lit(5), 0);
  back();
  // Written while the level select is closed, so the 2 shows up only if opening the screen reads
  // the stars again.
  prefs.setInt("BestStars5", 2);  // won since
  open("LevelsButton");
  EXPECT_EQ(lit(5), 2);
}

TEST_F(MenuSceneTest, ALockedShopSaysWhenItOpensWhenTapped) {
  prefs.setInt("currlv", 4);
  startPlayed();
  EXPECT_FALSE(button("ShopButton").interactable);
  EXPECT_FALSE(shown("ShopClosedNote"));
  // The button is not interactable at level 4, but the tap must still be noticed: it brings the
  // note and leaves the main screen open.
  tap("ShopButton");
  EXPECT_TRUE(shown("MainScreen")) << "the shop stays shut";
  ASSERT_TRUE(shown("ShopClosedNote"));
  EXPECT_EQ(object("ShopClosedNote").getComponent<engine::Text>()->text, "Opens at level 5");
  frames(200);
  EXPECT_FALSE(shown("ShopClosedNote"));
}

TEST_F(MenuSceneTest, TheLevelSelectReadsTheLevelListOncePerScreen) {
  SaveSystem(data).SetLevel(1, true);
  SaveSystem(data).SetLevel(2, true);  // what one win opens, so the menu has nothing to add
  // The kernel reports bare file names, so the first character of kLevelsFile is cut off before
  // comparing. The counter is made after the two SetLevel calls so that their own opens are not
  // counted.
  OpenCounter opens(folder.path, std::string(SaveSystem::kLevelsFile.substr(1)));
  ASSERT_TRUE(opens.watching());
  startPlayed();
  // Once for the eighteen buttons, once for the menu's own look at the earned levels.
  EXPECT_LE(opens.take(), 2);
  open("LevelsButton");
  // The take() above emptied the queue, so this counts just the opens made by going to the level
  // select.
  EXPECT_EQ(opens.take(), 1);
}

// Each press of back undoes one layer: first the dialog, then the settings page. On the main
// screen a third press changes nothing.
TEST_F(MenuSceneTest, BackClosesTheDialogThenTheScreen) {
  startPlayed();
  open("SettingsButton");
  open("ResetButton");
  EXPECT_TRUE(shown("ResetConfirm"));
  // Only the dialog takes fingers: the page beneath it stays as it was.
  for (const char* beneath : {"BackButton", "ResetButton", "ShapeMarksSwitch"})
    EXPECT_FALSE(object("Settings").findChild(beneath)->getComponent<engine::Button>()->interactable) << beneath;
  EXPECT_FALSE(object("MusicSlider").getComponent<engine::Slider>()->interactable);
  EXPECT_TRUE(button("CancelButton").interactable);
  back();
  EXPECT_FALSE(shown("ResetConfirm"));
  EXPECT_TRUE(button("ResetButton").interactable);
  EXPECT_TRUE(object("MusicSlider").getComponent<engine::Slider>()->interactable);
  EXPECT_EQ(screen(), "Settings");
  back();
  EXPECT_EQ(screen(), "MainScreen");
  EXPECT_TRUE(shown("PlayButton"));
  back();
  EXPECT_EQ(screen(), "MainScreen");
}

TEST_F(MenuSceneTest, EveryPlaceOpensAndItsBackButtonReturns) {
  prefs.setInt("currlv", 5);  // the shop opens at level 5
  startPlayed();
  for (const char* place : {"Shop", "Collection", "Missions", "DailyReward", "QuickCoins"}) {
    tap(std::string(place) + "Button");
    EXPECT_EQ(screen(), place);
    // Shop, Collection and Missions name their way back "BackButton", the other two places
    // "BackToMenu". Each round has to end on the main screen, where the next place's button is
    // tapped.
    const bool roundBack =
        std::string(place) == "Shop" || std::string(place) == "Collection" || std::string(place) == "Missions";
    tap(roundBack ? "BackButton" : "BackToMenu");
    EXPECT_EQ(screen(), "MainScreen") << place;
  }
}

TEST_F(MenuSceneTest, TheSettingsDriveTheMixerAndTheStore) {
  prefs.setFloat("volume", -30.0f);
  startPlayed();
  // Starts at a value no check below expects, so a getFloat that left it untouched could not pass.
  float level = 1.0f;
  ASSERT_TRUE(engine_.audio()->mixer().getFloat("volume", level));
  EXPECT_EQ(level, -30.0f);
  open("SettingsButton");
  EXPECT_EQ(object("MusicSlider").getComponent<engine::Slider>()->value(), -30.0f);
  object("EffectsSlider").getComponent<engine::Slider>()->setValue(-12.0f);
  EXPECT_EQ(prefs.getFloat("sfx"), -12.0f);
  ASSERT_TRUE(engine_.audio()->mixer().getFloat("sfx", level));
  EXPECT_EQ(level, -12.0f);
  // A finger at the middle of the track sets -10 dB, and the mixer gets the decibels as set.
  const engine::CanvasMapping mapping = engine::CanvasMapping::forViewport(engine_.screenSize());
  // The press is written out here because tap() works on objects with a Button, and a slider has
  // none to offer it.
  engine::Slider& music = *object("MusicSlider").getComponent<engine::Slider>();
  engine_.fingers().beginFrame();
  engine_.fingers().press(0, mapping.toViewport(music.rect().centre()));
  engine_.frame(1.0f / 60.0f);
  engine_.fingers().beginFrame();
  engine_.fingers().release(0);
  engine_.frame(1.0f / 60.0f);
  // The tolerance allows for rounding between canvas and viewport. The mixer and the store are
  // then compared exactly with the slider's value, not with -10.
  EXPECT_NEAR(music.value(), -10.0f, 0.2f);
  ASSERT_TRUE(engine_.audio()->mixer().getFloat("volume", level));
  EXPECT_EQ(level, music.value());
  EXPECT_EQ(prefs.getFloat("volume"), music.value());

  tap("ShapeMarksSwitch");
  // The stored key says "hide", so the first tap turns the marks off and writes 1.
  EXPECT_EQ(prefs.getInt(keys::kHideShapeMarks), 1);
  // Looks the title up at each call, so it reads the present state each time.
  const auto moving = [this] { return object("Title").getComponent<engine::Animator>()->enabled(); };
  EXPECT_TRUE(moving());
  tap("ReducedMotionSwitch");
  EXPECT_EQ(prefs.getInt(keys::kReducedMotion), 1);
  EXPECT_FALSE(moving());
  tap("ReducedMotionSwitch");
  EXPECT_EQ(prefs.getInt(keys::kReducedMotion), 0);
  EXPECT_TRUE(moving());
}

TEST_F(MenuSceneTest, UnderReducedMotionNothingDecorativeMoves) {
  prefs.setInt(keys::kReducedMotion, 1);
  startPlayed();
  // A copy of the position, taken once the menu is up; the bubble must have the very same height
  // half a second later.
  const engine::Vec3 resting = object("Bubble").localPosition();
  frames(30);
  EXPECT_EQ(object("Bubble").localPosition().y, resting.y);
  EXPECT_EQ(object("PlayButton").localScale().x, 1.0f);
}

TEST_F(MenuSceneTest, AConfirmedResetStartsTheMenuAfresh) {
  prefs.setInt("currlv", 9);
  prefs.setInt("TotalScore", 800);
  startPlayed();
  open("SettingsButton");
  open("ResetButton");
  // The reset also removes the tutorial and win marks, so the menu comes up as on a first start:
  // currlv is written as 1 again, the missing TotalScore shows as 0 and the tutorial opens.
  tap("ConfirmResetButton");
  EXPECT_FALSE(prefs.hasKey("TotalScore"));
  EXPECT_EQ(prefs.getInt("currlv"), 1);
  EXPECT_EQ(object("CoinTotal").getComponent<engine::Text>()->text, "0");
  EXPECT_EQ(screen(), "Tutorial");
}

}  // namespace
}  // namespace blobfall

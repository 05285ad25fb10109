// App activations reach the social SDK from the menu and play scenes, also when the app comes
// back from the background; the rating window's rate control opens the store link and
// remembers the rating however the opening went.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/recording_url_opener.h"
#include "engine/platform/social_sdk.h"
#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "engine/store/temp_folder.h"
#include "engine/ui/button.h"
#include "play/blob_creator.h"
#include "play/score_keeper.h"
#include "scenes/menu_scene.h"
#include "scenes/play_scene.h"
#include "services/fb_manager.h"
#include "services/rate_us.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using blobfall::testing::TempFolder;

// An SDK whose start finishes only when the test runs the completions it was handed.
class HeldSdk : public engine::SocialSdk {
 public:
  bool isInitialized() const override { return initialized.load(); }
  void init(Completion done) override {
    // Completions may be handed over or copied from different threads, since finishStart() reads
    // the list from a thread of its own.
    std::lock_guard lock(mutex);
    completions.push_back(std::move(done));
  }
  void activateApp() override { ++activations; }

  // Hands out a copy, so the completions run with the mutex released; one that called init() again
  // while it was held would deadlock. The list is not emptied, so a completion stays counted after
  // it has run.
  std::vector<Completion> taken() {
    std::lock_guard lock(mutex);
    return completions;
  }
  // Finishes the start on a thread of its own, as the real SDK does.
  void finishStart() {
    // The join below keeps the call synchronous: once finishStart() returns, every completion has
    // run and a test can check the counts at once.
    std::thread([this] {
      // Set before the completions run, so one that asks isInitialized() already gets true.
      initialized = true;
      for (const Completion& done : taken()) done();
    }).join();
  }

  std::atomic<bool> initialized = false;
  std::atomic<int> activations = 0;
  std::mutex mutex;
  std::vector<Completion> completions;
};

TEST(FBManager, AResumeBeforeTheStartFinishedAsksAgainWithTheSameCompletion) {
  engine::LogCapture log;
  HeldSdk sdk;
  engine::Scene scene;
  // The SDK pointer is set inside construct() because awake runs only after the building function,
  // and the first init() must already reach this SDK.
  scene.construct([&] { scene.createObject("Social").addComponent<FBManager>().sdk = &sdk; });
  EXPECT_EQ(sdk.taken().size(), 1u);
  EXPECT_EQ(sdk.activations, 0) << "nothing is reported before the SDK has started";

  scene.sendApplicationPause(true);
  EXPECT_EQ(log.count("Paused"), 1);
  EXPECT_EQ(sdk.taken().size(), 1u) << "a pause asks nothing of the SDK";
  scene.sendApplicationPause(false);
  EXPECT_EQ(log.count("Paused"), 2) << "logged on a resume too";
  ASSERT_EQ(sdk.taken().size(), 2u);
  // `initialized` is still false here, so the count of 2 shows that a completion reports without
  // asking isInitialized() first.
  for (const auto& done : sdk.taken()) done();
  EXPECT_EQ(sdk.activations, 2) << "both completions report the activation";

  // Set directly instead of through finishStart(), which would run both held completions again and
  // spoil the step from 2 to 3.
  sdk.initialized = true;
  scene.sendApplicationPause(false);
  EXPECT_EQ(sdk.activations, 3) << "once started, a resume reports at once";
  EXPECT_EQ(sdk.taken().size(), 2u);
}

TEST(FBManager, ACompletionAfterItsSceneIsGoneStillOnlyReportsTheActivation) {
  HeldSdk sdk;
  auto scene = std::make_unique<engine::Scene>();
  scene->construct([&] { scene->createObject("Social").addComponent<FBManager>().sdk = &sdk; });
  // The component is destroyed while the SDK still holds its completion, so that completion must
  // not rely on the component being alive.
  scene.reset();
  sdk.finishStart();
  EXPECT_EQ(sdk.activations, 1);
}

TEST(FBManager, MenuAndPlayScenesReportWhenMadeAndWhenTheWindowComesBack) {
  using Build = std::function<void(engine::Scene&, HeldSdk&)>;
  const std::vector<std::pair<const char*, Build>> scenes = {
      {"menu", [](engine::Scene& scene, HeldSdk& sdk) { buildMenuScene(scene, {.socialSdk = &sdk}); }},
      {"play", [](engine::Scene& scene, HeldSdk& sdk) {
         PlaySceneOptions options;
         options.social.sdk = &sdk;
         buildPlayScene(scene, options);
       }}};
  for (const auto& [name, build] : scenes) {
    HeldSdk sdk;
    sdk.initialized = true;
    // `sdk` is captured by reference and declared before the fixture, so it outlives the scene
    // that points to it.
    testing_support::EngineFixture f([&sdk, build = build](engine::Scene& scene) { build(scene, sdk); });
    f.frames(2);
    EXPECT_EQ(sdk.activations, 1) << name;
    // Capturing starts after the scene is up, so the two lines counted are one for the pause and
    // one for the resume.
    engine::LogCapture log;
    f.engine().setAppPaused(true);  // what the window does on focus loss
    f.frames(2);
    f.engine().setAppPaused(false);
    f.frames(2);
    EXPECT_EQ(log.count("Paused"), 2) << name;
    EXPECT_EQ(sdk.activations, 2) << name;
  }
}

// A tenth win opens the rating window of a real play scene.
class RateTest : public ::testing::Test {
 protected:
  void play(engine::UrlOpener* opener) {
    f = std::make_unique<testing_support::EngineFixture>([opener](engine::Scene& scene) {
      PlaySceneOptions options;
      options.social = {nullptr, opener, "com.example.blobs"};
      buildPlayScene(scene, options);
    });
    // The fixture's constructor has already asked for scene 1 without this store and folder, hence
    // the second loadScene(1) below.
    f->engine().setPreferenceStore(&prefs);
    f->engine().setDataFolder(&data);
    // With 9 wins stored, the win played below is the tenth.
    prefs.setInt("Wins", 9);
    prefs.setInt("RewardGlasses", 1);
    f->engine().loadScene(1);
    f->frames(10);
    ScoreKeeper& keeper = *f->scene().findAll<ScoreKeeper>().front();
    // Meeting the needed count exactly makes EndGame() count as a win.
    keeper.BallsPut = keeper.BallsNeeded;
    f->scene().findAll<BlobCreator>().front()->EndGame();
    // 300 frames of 1/60 s give the end of the level five seconds to bring up the window.
    f->frames(300);
  }
  bool shown(const char* name) { return f->scene().find(name)->activeInHierarchy(); }
  void rate() { f->scene().find("RateButton")->getComponent<engine::Button>()->click(); }

  // Order matters: the store and data folder live inside this folder, and the fixture, declared
  // last, is destroyed first, while both still exist.
  TempFolder folder;
  engine::PreferenceStore prefs{folder.file("prefs.sqlite3")};
  engine::DataFolder data{folder.path};
  std::unique_ptr<testing_support::EngineFixture> f;
};

TEST_F(RateTest, TheRateControlOpensTheStorePageAndIsRemembered) {
  engine::RecordingUrlOpener opener;
  play(&opener);
  ASSERT_TRUE(shown("RateUsWindow"));
  rate();
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"market://details?id=com.example.blobs"});
  EXPECT_EQ(prefs.getInt("Rated"), 1);
  EXPECT_FALSE(shown("RateUsWindow"));
}

TEST_F(RateTest, AFailedOpeningIsLoggedAndTheRatingRememberedAllTheSame) {
  engine::RecordingUrlOpener refusing(false);
  // Covers an opener that refuses and no opener at all.
  for (engine::UrlOpener* opener : {static_cast<engine::UrlOpener*>(&refusing), static_cast<engine::UrlOpener*>(nullptr)}) {
    // The store is shared by both passes, so without this the second would find the 1 left by the
    // first and prove nothing.
    prefs.setInt("Rated", 0);
    play(opener);
    ASSERT_TRUE(shown("RateUsWindow"));
    engine::LogCapture log;
    rate();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("cannot open market://details?id=com.example.blobs"), std::string::npos);
    EXPECT_EQ(prefs.getInt("Rated"), 1);
  }
}

}  // namespace
}  // namespace blobfall

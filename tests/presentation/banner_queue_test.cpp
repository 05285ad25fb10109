// Banners share one place and take turns: in the order they came, each for its time, a
// banner the game keeps on shows once, and stale ones are dropped.

#include "presentation/banner_queue.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

// Stands for a game component that shows its banner every frame while `on`.
class KeepOn : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> banner;
  bool on = false;
  void update() override {
    if (on && banner) banner->setActive(true);
  }
};

class BannerQueueTest : public ::testing::Test {
 protected:
  BannerQueueTest() { f.frames(1); }

  engine::SceneObject& banner(const char* name) { return *f.scene().find(name); }
  bool shown(const char* name) { return banner(name).activeSelf(); }
  /// Runs frames for `seconds` of game time.
  void run(float seconds) { f.frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  BannerQueue* queue = nullptr;
  KeepOn* quota = nullptr;
  testing_support::EngineFixture f{[this](engine::Scene& scene) {
    queue = &scene.createObject("Banners").addComponent<BannerQueue>();
    for (const char* name : {"Rush", "Multiplier", "Quota"}) {
      engine::SceneObject& object = scene.createObject(name);
      object.setActive(false);
    }
    queue->add(*scene.find("Rush"), 2.0f);
    queue->add(*scene.find("Multiplier"), 1.0f);
    queue->add(*scene.find("Quota"), 2.0f);
    quota = &scene.createObject("Keeper").addComponent<KeepOn>();
    quota->banner = *scene.find("Quota");
  }};
};

TEST_F(BannerQueueTest, BannersThatComeTogetherShowOneAfterAnotherInTheirOrder) {
  banner("Multiplier").setActive(true);
  banner("Rush").setActive(true);
  f.frames(1);
  // Both came in one frame: the queue takes them in its own order of banners.
  EXPECT_TRUE(shown("Rush"));
  EXPECT_FALSE(shown("Multiplier"));
  EXPECT_EQ(queue->waiting(), 1u);
  run(1.9f);
  EXPECT_TRUE(shown("Rush"));
  EXPECT_FALSE(shown("Multiplier"));
  run(0.2f);
  EXPECT_FALSE(shown("Rush"));
  EXPECT_TRUE(shown("Multiplier"));
  run(1.1f);
  EXPECT_FALSE(shown("Multiplier"));
  EXPECT_FALSE(queue->current());
}

TEST_F(BannerQueueTest, ABannerThatGoesOffEndsItsTurnAndTheNextComesAtOnce) {
  banner("Multiplier").setActive(true);
  f.frames(1);
  banner("Rush").setActive(true);
  f.frames(1);
  EXPECT_TRUE(shown("Multiplier"));
  EXPECT_FALSE(shown("Rush"));
  banner("Multiplier").setActive(false);  // its pop is over
  f.frames(1);
  EXPECT_TRUE(shown("Rush"));
}

TEST_F(BannerQueueTest, ABannerTheGameKeepsOnShowsOnceUntilTheGameLetsItGo) {
  quota->on = true;
  run(1.0f);
  EXPECT_TRUE(shown("Quota"));
  run(1.2f);
  EXPECT_FALSE(shown("Quota"));
  run(3.0f);
  EXPECT_FALSE(shown("Quota"));
  quota->on = false;
  f.frames(2);
  quota->on = true;
  f.frames(1);
  EXPECT_TRUE(shown("Quota"));
}

TEST_F(BannerQueueTest, ABannerWaitingTooLongIsDropped) {
  quota->on = true;
  f.frames(1);
  banner("Multiplier").setActive(true);
  f.frames(1);
  // The quota's two seconds pass well within the wait; a longer first turn would not.
  EXPECT_EQ(queue->waiting(), 1u);
  run(BannerQueue::kLongestWait + 0.1f);
  EXPECT_EQ(queue->waiting(), 0u);
}

}  // namespace
}  // namespace blobfall

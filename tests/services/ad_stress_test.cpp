// Thousands of continue videos with random fills, early closes, notifications a few frames
// late and scene changes in between: every view watched to the end grants one continue in
// its own scene, no close without a reward grants anything, and a view closed after its scene
// was left touches nothing. Views closed too near a scene change may land or not, but only in
// their own scene; the rest must land exactly.

#include <gtest/gtest.h>

#include <random>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "play/blob_creator.h"
#include "services/ad_fail.h"
#include "services/ad_fixture.h"
#include "services/admob_manager.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using testing::AdBench;
using testing::quickAds;
using testing_support::EngineFixture;

// Frames after a close within which its notifications come (the network's most delay, and
// the frame that acts on them).
constexpr int kSettleFrames = 3 + 2;

void buildAdScene(engine::Scene& scene, const AdUnits& units) {
  engine::SceneObject& manager = scene.createObject("GameManager");
  auto& creator = manager.addComponent<BlobCreator>();
  creator.blobTemplate = {"Blob", [](engine::SceneObject&) {}};
  engine::SceneObject& window = scene.createObject("AdFailWindow");
  auto& fail = window.addComponent<AdFail>();
  window.setActive(false);
  auto& ads = manager.addComponent<AdmobManager>();
  ads.units = units;
  ads.blobCreator = creator;
  ads.adFail = fail;
}

// What one scene's views came to, and the bounds on what it may have granted.
struct SceneTally {
  int sureGrants = 0;
  int maybeGrants = 0;
  int sureFailures = 0;
  int maybeFailures = 0;
  int failures = 0;
};

TEST(AdStress, EveryWatchedViewGrantsOnceInItsOwnSceneAndNothingElseDoes) {
  AdBench bench(quickAds(engine::AdFill::Random, 2024));
  EngineFixture f{[&bench](engine::Scene& scene) { buildAdScene(scene, bench.units()); }};
  std::mt19937 random(11);
  const auto chance = [&random](int inHundred) { return static_cast<int>(random() % 100) < inHundred; };
  int views = 0;
  int grants = 0;
  for (int sceneNumber = 0; sceneNumber < 600; ++sceneNumber) {
    f.engine().loadScene(1);
    engine::Scene& scene = f.scene();
    AdmobManager& ads = *scene.findAll<AdmobManager>().front();
    BlobCreator& creator = *scene.findAll<BlobCreator>().front();
    AdFail& fail = *scene.find("AdFailWindow")->getComponent<AdFail>();
    SceneTally tally;
    const int length = 150 + static_cast<int>(random() % 250);
    int closeAt = -1;
    bool watched = false;
    auto close = [&](int frame) {
      bench.close(watched);
      const bool settles = frame + kSettleFrames < length;
      (watched ? (settles ? tally.sureGrants : tally.maybeGrants) : (settles ? tally.sureFailures : tally.maybeFailures))++;
      closeAt = -1;
    };
    for (int frame = 0; frame < length; ++frame) {
      if (bench.open.empty() && closeAt < 0 && chance(30)) {
        ads.ShowAd();
        if (bench.open.empty()) {
          // Not loaded: the failure is at once.
          ASSERT_TRUE(fail.object().activeSelf());
          fail.DestroySelf();
          ++tally.sureFailures;
          ++tally.failures;
        } else {
          ++views;
          closeAt = frame + static_cast<int>(random() % 12);
          watched = chance(65);
        }
      }
      if (closeAt == frame) close(frame);
      f.frames(1);
      bench.network.frameBoundary();
      if (fail.object().activeSelf()) {
        fail.DestroySelf();
        ++tally.failures;
      }
    }
    // Still on screen as the scene goes: closed after it is left, now or in the next scene.
    const bool lateClose = !bench.open.empty();
    SCOPED_TRACE(sceneNumber);
    EXPECT_GE(creator.adCounter(), tally.sureGrants);
    EXPECT_LE(creator.adCounter(), tally.sureGrants + tally.maybeGrants);
    EXPECT_GE(tally.failures, tally.sureFailures);
    EXPECT_LE(tally.failures, tally.sureFailures + tally.maybeFailures);
    grants += creator.adCounter();
    if (lateClose) {
      f.engine().loadScene(1);
      bench.close(chance(50));
      for (int frame = 0; frame < kSettleFrames * 2; ++frame) {
        f.frames(1);
        bench.network.frameBoundary();
      }
      EXPECT_EQ(f.scene().findAll<BlobCreator>().front()->adCounter(), 0);
      EXPECT_FALSE(f.scene().find("AdFailWindow")->activeSelf());
    }
  }
  EXPECT_GT(views, 3000);
  EXPECT_GT(grants, views / 2);
}

}  // namespace
}  // namespace blobfall

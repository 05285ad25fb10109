// The continue offer's countdown: five seconds of game time, the decline when it runs out,
// and a countdown that goes on at once, at its pitch, when the offer comes back.

#include "services/reward_timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/fill_bar.h"
#include "play/blob_creator.h"
#include "scenes/play_scene.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using testing_support::EngineFixture;
using testing_support::only;

struct Offer {
  EngineFixture f{[](engine::Scene& scene) { buildPlayScene(scene, {}); }};
  BlobCreator& creator() { return only<BlobCreator>(f.scene()); }
  RewardTimer& timer() { return *f.scene().find("ContinueOffer")->getComponent<RewardTimer>(); }
  void runOut() {
    creator().BallsLeft = 0;
    for (const auto& blob : std::vector(creator().spawns())) creator().destroySpecific(*blob);
    f.frames(1);
  }
};

TEST(RewardTimer, FiveSecondsFromTheStartDeclineAndLeaveTheTimerReady) {
  Offer o;
  o.f.frames(2);
  o.runOut();
  o.f.frames(40);  // the offer's animation starts the count
  RewardTimer& timer = o.timer();
  ASSERT_TRUE(timer.startCounting());
  const float started = timer.timer();
  EXPECT_FLOAT_EQ(timer.pitch(), 1.0f);
  o.f.frames(static_cast<int>(started * 60.0f) - 6);
  EXPECT_FALSE(o.creator().gameEnded());
  EXPECT_GT(timer.pitch(), 1.2f);  // rising through the second half
  EXPECT_LT(o.f.scene().find("OfferTime")->getComponent<engine::FillBar>()->fraction(), 0.1f);
  const float pitch = timer.pitch();
  o.f.frames(1);
  EXPECT_NEAR(timer.pitch() - pitch, 0.01f, 1e-4f) << "a hundredth a frame";
  o.f.frames(7);
  EXPECT_TRUE(o.creator().gameEnded());
  EXPECT_FALSE(o.f.scene().find("ContinueOffer")->activeSelf());
  EXPECT_FALSE(timer.startCounting());
  EXPECT_FLOAT_EQ(timer.timer(), timer.waitingTime);
  EXPECT_FLOAT_EQ(timer.pitch(), 1.0f);
}

TEST(RewardTimer, AnOfferHiddenWhileCountingCountsAgainAtOnceAtItsPitch) {
  Offer o;
  o.f.frames(2);
  o.runOut();
  o.f.frames(40 + 200);
  RewardTimer& timer = o.timer();
  const float pitch = timer.pitch();
  ASSERT_GT(pitch, 1.0f);
  o.creator().KeepGoing();
  o.runOut();
  ASSERT_TRUE(o.f.scene().find("ContinueOffer")->activeSelf());
  EXPECT_FLOAT_EQ(timer.timer(), timer.waitingTime);  // from full
  o.f.frames(1);
  EXPECT_FLOAT_EQ(timer.timer(), timer.waitingTime - 1.0f / 60.0f);  // and at once
  EXPECT_FLOAT_EQ(timer.pitch(), pitch);
}

}  // namespace
}  // namespace blobfall

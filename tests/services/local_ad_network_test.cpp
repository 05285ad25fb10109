// The local ad network: fill by setting, loads counted in frames from the seed, a reward
// always ahead of its close, and nothing for a video that has gone.

#include "engine/platform/local_ad_network.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "services/ad_fixture.h"

namespace blobfall {
namespace {

using engine::AdFill;
using testing::AdBench;
using testing::quickAds;

// Frames a load took, or -1 when it did not fill within `limit` frames.
int loadFrames(engine::LocalAdNetwork& network, engine::RewardedVideo& video, int limit = 100) {
  video.load(engine::AdRequest{}, "unit");
  for (int frame = 1; frame <= limit; ++frame) {
    network.frameBoundary();
    // Checked after the boundary, so a load that fills at the second one returns 2. A filled load
    // is never 0, which lets callers test for more than zero.
    if (video.isLoaded()) return frame;
  }
  return -1;
}

TEST(LocalAdNetwork, FillsAsTheSettingSays) {
  const struct {
    AdFill fill;
    int fewest;
    // Always and Never must match exactly, 200 and 0 of 200. Random has a band, 165 to 195, but
    // quickAds fixes the seed, so the count does not vary from run to run.
    int most;
  } cases[] = {{AdFill::Always, 200, 200}, {AdFill::Never, 0, 0}, {AdFill::Random, 165, 195}};
  for (const auto& c : cases) {
    engine::LocalAdNetwork network(quickAds(c.fill));
    int filled = 0;
    for (int i = 0; i < 200; ++i) {
      auto video = network.rewardedVideo();
      // Ten frames exceed the longest load of six, so -1 here means no fill and not a slow one.
      const int frames = loadFrames(network, *video, 10);
      if (frames < 0) continue;
      EXPECT_GE(frames, 2);
      EXPECT_LE(frames, 6);
      ++filled;
    }
    EXPECT_GE(filled, c.fewest);
    EXPECT_LE(filled, c.most);
  }
}

TEST(LocalAdNetwork, TheSameSeedLoadsAlike) {
  std::vector<int> runs[2];
  for (auto& run : runs) {
    engine::LocalAdNetwork network(quickAds(AdFill::Random, 99));
    auto video = network.rewardedVideo();
    for (int i = 0; i < 50; ++i) {
      // Loads that did not fill are recorded too, as -1, so the two runs must agree on which loads
      // fill as well as on how long they take.
      run.push_back(loadFrames(network, *video, 10));
      // Showing spends the video, so the next round measures a new load and not the old fill.
      if (video->isLoaded()) video->show();
    }
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(LocalAdNetwork, AWatchedViewRewardsBeforeItClosesOnTheNetworksThread) {
  AdBench bench(quickAds(AdFill::Always));
  auto video = bench.network.rewardedVideo();
  std::vector<std::string> heard;
  std::atomic<bool> offMainThread = true;
  const auto main = std::this_thread::get_id();
  video->subscribeRewarded([&](const engine::AdReward&) {
    heard.push_back("rewarded");
    // The flag can only fall: one reward heard on the main thread leaves it false for good. It
    // starts true, so the list of what was heard is what proves that rewards came at all.
    offMainThread = offMainThread && std::this_thread::get_id() != main;
  });
  video->subscribeClosed([&] { heard.push_back("closed"); });
  for (const bool watched : {true, false, true}) {
    ASSERT_GT(loadFrames(bench.network, *video), 0);
    video->show();
    EXPECT_FALSE(video->isLoaded());  // a shown video is spent
    ASSERT_EQ(bench.open.size(), 1u);
    EXPECT_EQ(bench.open.front().kind, engine::AdKind::RewardedVideo);
    bench.close(watched);
    // Late notifications arrive before the next view begins, so the three views cannot mix in the
    // list.
    for (int i = 0; i < 5; ++i) bench.network.frameBoundary();
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"rewarded", "closed", "closed", "rewarded", "closed"}));
  EXPECT_TRUE(offMainThread);
}

TEST(LocalAdNetwork, AVideoGoneBeforeItsNotificationsHearsNothing) {
  AdBench bench(quickAds(AdFill::Always));
  int heard = 0;
  {
    auto video = bench.network.rewardedVideo();
    video->subscribeRewarded([&](const engine::AdReward&) { ++heard; });
    video->subscribeClosed([&] { ++heard; });
    ASSERT_GT(loadFrames(bench.network, *video), 0);
    video->show();
    // No frame boundary follows inside the block, so the video is destroyed with its notifications
    // still due.
    bench.close(true);
  }
  for (int i = 0; i < 5; ++i) bench.network.frameBoundary();
  EXPECT_EQ(heard, 0);
}

TEST(LocalAdNetwork, AnInterstitialShowsOnceALoad) {
  AdBench bench(quickAds(AdFill::Always));
  auto ad = bench.network.interstitial("between");
  ad->show();
  EXPECT_TRUE(bench.open.empty());  // not loaded yet
  ad->load(engine::AdRequest{});
  // Six is the longest load quickAds allows, so the ad must be ready by now.
  for (int i = 0; i < 6; ++i) bench.network.frameBoundary();
  ASSERT_TRUE(ad->isLoaded());
  ad->show();
  // The first show spent the ad, so this one opens nothing and the unit's count stays at 1. The
  // show before the load was not counted either.
  ad->show();
  ASSERT_EQ(bench.open.size(), 1u);
  EXPECT_EQ(bench.open.front().kind, engine::AdKind::Interstitial);
  EXPECT_EQ(bench.network.shownByUnit().at("between"), 1);
  EXPECT_TRUE(bench.network.showing());
  bench.close(true);
  EXPECT_FALSE(bench.network.showing());
}

// One interstitial fill per cap of the frames' real time; videos are not capped.
TEST(LocalAdNetwork, InterstitialsFillAtMostOncePerCap) {
  struct Case {
    double cap;
    double secondLoadAt;  // seconds after the first fill
    bool secondFills;
  };
  // With a cap of 120, loads asked 60 or 119 seconds after the first fill stay empty and one at
  // 121 fills. A cap of 0 holds nothing back.
  for (const Case c : {Case{120.0, 60.0, false}, Case{120.0, 119.0, false}, Case{120.0, 121.0, true},
                       Case{0.0, 1.0, true}}) {
    SCOPED_TRACE(::testing::Message() << "cap " << c.cap << ", again after " << c.secondLoadAt);
    engine::LocalAdNetworkDef def = quickAds(AdFill::Always);
    def.interstitialCapSeconds = c.cap;
    AdBench bench(def);
    auto first = bench.network.interstitial("between");
    first->load(engine::AdRequest{});
    // Stops at the very boundary that fills the ad, so the time since that fill starts from zero
    // for the next step.
    for (int i = 0; i < 6 && !first->isLoaded(); ++i) bench.network.frameBoundary(1.0);
    ASSERT_TRUE(first->isLoaded());
    auto second = bench.network.interstitial("between");
    // A single frame carries the whole wait, so the second load is asked exactly that long after
    // the first fill.
    bench.network.frameBoundary(c.secondLoadAt);
    second->load(engine::AdRequest{});
    // Frames of no time: the load completes when it was asked.
    for (int i = 0; i < 6; ++i) bench.network.frameBoundary(0.0);
    EXPECT_EQ(second->isLoaded(), c.secondFills);
    auto video = bench.network.rewardedVideo();
    EXPECT_GT(loadFrames(bench.network, *video), 0);
  }
}

}  // namespace
}  // namespace blobfall

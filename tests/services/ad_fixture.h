#pragma once
// A local ad network for tests: quick loads, and a presenter that keeps every shown ad so
// the test closes it, watched or not, when it likes.

#include <deque>
#include <utility>

#include "engine/platform/local_ad_network.h"
#include "support/engine_fixture.h"
#include "services/ad_units.h"

namespace blobfall::testing {

inline engine::LocalAdNetworkDef quickAds(engine::AdFill fill, std::uint64_t seed = 7) {
  engine::LocalAdNetworkDef def;
  def.fill = fill;
  def.seed = seed;
  def.fewestLoadFrames = 2;
  def.mostLoadFrames = 6;
  return def;
}

struct AdBench {
  explicit AdBench(engine::LocalAdNetworkDef def) : network(def) {
    network.setPresenter([this](engine::AdShow shown) { open.push_back(std::move(shown)); });
  }

  AdUnits units() { return {&network, "app", "continue", "bonus", "interstitial", "quick"}; }
  /// Closes the oldest shown ad.
  void close(bool watchedToEnd) {
    engine::AdShow shown = std::move(open.front());
    open.pop_front();
    shown.close(watchedToEnd);
  }

  engine::LocalAdNetwork network;
  std::deque<engine::AdShow> open;
};

/// Runs `n` frames of `f`, the network's frame boundary after each, as the app's loop does.
inline void framesWithAds(testing_support::EngineFixture& f, AdBench& bench, int n) {
  for (int i = 0; i < n; ++i) {
    f.frames(1);
    bench.network.frameBoundary();
  }
}

}  // namespace blobfall::testing

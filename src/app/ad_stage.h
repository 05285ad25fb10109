#pragma once
// Where the run's ads meet its engine: a shown ad is drawn as a card in the running scene,
// the network gets its frame boundary after every frame, and the summary tells how many ads
// of each kind were shown. Lives for one loop; the network is left without a presenter after.

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace blobfall {

struct AppServices;

class AdStage {
 public:
  AdStage(engine::Engine& engine, AppServices& services);
  ~AdStage();
  AdStage(const AdStage&) = delete;
  AdStage& operator=(const AdStage&) = delete;

  /// Call after every frame.
  void afterFrame();
  /// Adds "ads_shown": continue, bonus, interstitial and quick_cash.
  void summarize(nlohmann::json& summary) const;

 private:
  AppServices& services_;
};

}  // namespace blobfall

/*
 * Ties the ad network to the running engine: construction installs a presenter that draws a shown
 * ad into the current scene, and destruction removes it.
 */
#include "app/ad_stage.h"

#include <utility>

#include "app/app_services.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "scenes/ad_windows.h"

namespace blobfall {

AdStage::AdStage(engine::Engine& engine, AppServices& services) : services_(services) {
  // The engine is held by reference and its scene looked up at each show, so scenes may change but
  // the engine must outlive the presenter.
  services.ads.setPresenter([&engine](engine::AdShow shown) {
    if (engine::Scene* scene = engine.scene())
      showAdCard(*scene, std::move(shown));
    else
      shown.close(false);
  });
}

AdStage::~AdStage() { services_.ads.setPresenter(nullptr); }

void AdStage::afterFrame() { services_.ads.frameBoundary(engine::Time::unscaledDeltaTime()); }

void AdStage::summarize(nlohmann::json& summary) const {
  const auto shown = services_.ads.shownByUnit();
  // A unit with no entry counts as 0, so the four keys are written even when no ad was shown.
  const auto count = [&shown](const std::string& unit) {
    const auto it = shown.find(unit);
    return it == shown.end() ? 0 : it->second;
  };
  const AppSettings& s = services_.settings;
  summary["ads_shown"] = {{"continue", count(s.adUnitContinue)},
                          {"bonus", count(s.adUnitBonus)},
                          {"interstitial", count(s.adUnitInterstitial)},
                          {"quick_cash", count(s.adUnitQuickCash)}};
}

}  // namespace blobfall

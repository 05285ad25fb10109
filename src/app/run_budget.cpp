#include "app/run_budget.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "scenes/scene_catalog.h"

namespace blobfall {

RunBudget::RunBudget(std::optional<long long> limit, std::optional<std::string> screenshot)
    : limit_(limit), screenshot_(std::move(screenshot)) {}

void RunBudget::beforeFrame(engine::Engine& engine) const {
  if (screenshot_ && nextIsLast()) engine.requestScreenshot(*screenshot_);
}

nlohmann::json RunBudget::summary(engine::Engine& engine) const {
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started_;
  nlohmann::json out = {
      {"frames", frames_},
      {"sim_seconds", engine::Time::time()},
      {"wall_seconds", wall.count()},
  };
  if (engine::Scene* scene = engine.scene()) summarizeScene(*scene, out);
  return out;
}

}  // namespace blobfall

#include "app/flow_run.h"

#include <string>

#include "app/run_budget.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace blobfall {

FlowRun::FlowRun(const CommandLine& options) {
  if (!options.playLevels) return;
  record_ = FlowRecord{*options.playLevels};
  errands_ = std::make_unique<MenuErrands>(*record_);
}

void FlowRun::attach(engine::Engine& engine) {
  if (!record_) return;
  FlowRecord* record = &*record_;
  FlowErrands* errands = errands_.get();
  engine.setSceneBuiltHook([record, errands](engine::Scene& scene) {
    auto& bot = scene.createObject("FlowBot").addComponent<FlowBot>();
    bot.record = record;
    bot.errands = errands;
  });
}

int FlowRun::finish(nlohmann::json& summary) const {
  if (!record_) return kExitSuccess;
  summary["levels_played"] = record_->levelsPlayed;
  summary["levels_won"] = record_->levelsWon;
  summary["missions_claimed"] = record_->missionsClaimed;
  summary["daily_claimed"] = record_->dailyClaimed;
  summary["glurbos_collected"] = record_->glurbosCollected;
  if (record_->finished) return kExitSuccess;
  engine::Log::warning("the run ended after " + std::to_string(record_->levelsPlayed) + " of " +
                       std::to_string(record_->levelsToPlay) + " levels: its frames were spent");
  return kExitLevelsUnplayed;
}

long long headlessFrameLimit(const CommandLine& options) {
  if (options.frames) return *options.frames;
  if (options.playLevels) return kMenuFrames + kFramesPerLevel * *options.playLevels;
  return kDefaultHeadlessFrames;
}

}  // namespace blobfall

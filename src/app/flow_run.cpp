/*
 * Runs levels through the game's own screens and reports the outcome. The constructor creates the
 * record and the errands only when a level count was asked for, and the later methods treat a
 * missing record as an ordinary run. The scene hook gives each new bot pointers into this object,
 * so progress and coins carry over from scene to scene until the summary reads them.
 */
#include "app/flow_run.h"

#include <string>

#include "app/run_budget.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace blobfall {

FlowRun::FlowRun(const CommandLine& options) {
  if (!options.playLevels) return;
  // The record comes first because the errands are built on a reference to it.
  record_ = FlowRecord{*options.playLevels};
  errands_ = std::make_unique<MenuErrands>(*record_);
}

void FlowRun::attach(engine::Engine& engine) {
  if (!record_) return;
  // The hook keeps raw pointers into this object, so it must neither move nor be destroyed while
  // the engine can still build scenes.
  FlowRecord* record = &*record_;
  FlowErrands* errands = errands_.get();
  CoinLedger* coins = &coins_;
  engine.setSceneBuiltHook([record, errands, coins](engine::Scene& scene) {
    engine::SceneObject& object = scene.createObject("FlowBot");
    auto& bot = object.addComponent<FlowBot>();
    bot.record = record;
    bot.errands = errands;
    object.addComponent<CoinBook>().ledger = coins;
  });
}

int FlowRun::finish(nlohmann::json& summary) const {
  if (!record_) return kExitSuccess;
  summary["levels_played"] = record_->levelsPlayed;
  summary["levels_won"] = record_->levelsWon;
  summary["missions_claimed"] = record_->missionsClaimed;
  summary["daily_claimed"] = record_->dailyClaimed;
  summary["continues"] = record_->continues;
  nlohmann::json from = nlohmann::json::object();
  // Names and coin counts are matched by index, so both must keep the same order.
  for (std::size_t i = 0; i < kCoinSourceNames.size(); ++i) from[std::string(kCoinSourceNames[i])] = coins_.coins[i];
  summary["coins_from"] = from;
  summary["bonus_paid"] = coins_.coins[static_cast<std::size_t>(CoinSource::Bonus)];
  summary["glurbos_collected"] = record_->glurbosCollected;
  if (record_->finished) return kExitSuccess;
  engine::Log::warning("the run ended after " + std::to_string(record_->levelsPlayed) + " of " +
                       std::to_string(record_->levelsToPlay) + " levels: its frames were spent");
  return kExitLevelsUnplayed;
}

bool FlowRun::waitingForDate(engine::Engine& engine) const {
  return record_ && !record_->finished && engine.scene() && MenuErrands::dateOnItsWay(*engine.scene());
}

long long headlessFrameLimit(const CommandLine& options) {
  if (options.frames) return *options.frames;
  // With three levels: 3600 + 15000 * 3 = 48600 frames.
  if (options.playLevels) return kMenuFrames + kFramesPerLevel * *options.playLevels;
  return kDefaultHeadlessFrames;
}

}  // namespace blobfall

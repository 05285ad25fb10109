#include "app/run_budget.h"

#include "app/last_save.h"
#include "bots/play_bots.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/store/preference_store.h"
#include "meta/cosmetics.h"
#include "play/preference_keys.h"
#include "progress/save_system.h"
#include "scenes/scene_catalog.h"

namespace blobfall {

RunBudget::RunBudget(std::optional<long long> limit, std::optional<std::string> screenshot)
    : limit_(limit), screenshot_(std::move(screenshot)) {}

void RunBudget::beforeFrame(engine::Engine& engine) const {
  // Asked for ahead of the frame that is to be captured: with a limit of 1 that is the very first,
  // while frames_ is still 0.
  if (screenshot_ && nextIsLast()) engine.requestScreenshot(*screenshot_);
}

nlohmann::json RunBudget::summary(engine::Engine& engine) const {
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started_;
  nlohmann::json out = {
      {"frames", frames_ + waited_},
      {"date_wait_frames", waited_},
      {"sim_seconds", engine::Time::time()},
      {"wall_seconds", wall.count()},
  };
  engine::Scene* scene = engine.scene();
  if (!scene) return out;
  summarizeScene(*scene, out);
  summarizeBots(*scene, out);
  // The player's progress as the store holds it at the end of the run, after its last try to
  // save what waits.
  if (engine::PreferenceStore* prefs = scene->context().prefs) {
    prefs->lastTry(kLastSaveBudget);
    out[keys::kCurrentLevel] = prefs->getInt(keys::kCurrentLevel);
    out["wins"] = prefs->getInt(keys::kWins);
    out["map_setting"] = prefs->getInt(keys::kMapSetting);
    out["coins"] = prefs->getInt(keys::kCoinTotal);
    nlohmann::json worn = nlohmann::json::object();
    for (const std::string_view slot : kCosmeticSlots) worn[std::string(slot)] = prefs->getString(slot);
    out["worn"] = worn;
    // Whether what the run leaves is on disk: false when nothing could be saved in it, or
    // when preference writes still wait for the database after the last try.
    out["saves_writable"] = prefs->isPersistent() && !prefs->hasPendingWrites();
  }
  if (const engine::DataFolder* data = scene->context().data)
    out["owned"] = SaveSystem(*data).loadItems().value_or(std::vector<std::string>{});
  return out;
}

}  // namespace blobfall

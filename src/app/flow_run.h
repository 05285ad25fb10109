#pragma once
// A run that plays levels through the game's own screens (`--play-levels N` with
// `--autoplay`): a flow bot joins every scene the engine builds, the run is over once the
// scene after the last level is up, and the summary tells how far it got and what the
// menu's errands claimed. Every scene also gets the run's coin book, so the summary tells
// where the coins came from.

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "bots/flow_bot.h"
#include "bots/menu_errands.h"
#include "meta/coin_ledger.h"

namespace engine {
class Engine;
}

namespace blobfall {

/// Frames a headless run of N levels goes on for without `--frames`: room for N slow levels,
/// their end screens and the menu.
inline constexpr long long kFramesPerLevel = 15000;
inline constexpr long long kMenuFrames = 3600;

class FlowRun {
 public:
  explicit FlowRun(const CommandLine& options);

  /// Whether this run plays levels.
  bool active() const { return record_.has_value(); }
  /// Adds a flow bot to every scene `engine` builds from now on; call before the first load.
  void attach(engine::Engine& engine);
  /// Whether the last level is behind the run.
  bool finished() const { return record_ && record_->finished; }
  /// Whether the bot stands at the menu of `engine` waiting for the date service's reply
  /// (which its request's deadline keeps short): frames spent so do not count against the
  /// run's frame budget, or a slow service would eat the budget of the levels.
  bool waitingForDate(engine::Engine& engine) const;
  const std::optional<FlowRecord>& record() const { return record_; }
  /// Adds levels_played, levels_won, missions_claimed, daily_claimed, the continues of all
  /// levels, the coins by source ("coins_from"), "bonus_paid" and glurbos_collected to the
  /// closing summary. Returns the run's exit code:
  /// `kExitLevelsUnplayed`, with a warning, when the frame budget ended the run before its
  /// levels were played, else `kExitSuccess`.
  int finish(nlohmann::json& summary) const;

 private:
  std::optional<FlowRecord> record_;
  CoinLedger coins_;
  std::unique_ptr<MenuErrands> errands_;
};

/// The frame budget of a headless run: `--frames`, else enough for `--play-levels`, else the
/// headless default.
long long headlessFrameLimit(const CommandLine& options);

}  // namespace blobfall

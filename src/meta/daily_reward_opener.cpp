/*
 * Compares the date service's day with the last one stored and opens the reward when it is later.
 * The stored date is loaded before attaching to the time manager, so a reply is never compared
 * with the initial zeros while a store holds a date.
 */
#include "meta/daily_reward_opener.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/store/preference_store.h"
#include "meta/date_reply.h"
#include "meta/time_manager.h"
#include "play/preference_keys.h"

namespace blobfall {

void DailyRewardOpener::start() {
  if (const engine::PreferenceStore* prefs = scene().context().prefs) {
    year = prefs->getInt(keys::kDailyYear);
    month = prefs->getInt(keys::kDailyMonth);
    day = prefs->getInt(keys::kDailyDay);
  }
  if (timeManager) timeManager->attach(*this);
}

void DailyRewardOpener::SetDate(const std::string& inDate) {
  _date = splitAt(inDate, '-');
  const std::optional<GameDate> next = parseGameDate(inDate);
  if (!next) {
    engine::Log::warning("date service date \"" + engine::printable(inDate) + "\" is not three whole numbers day-month-year");
    return;
  }
  // An equal date stops here as well: with 5-1-2026 stored, the same date does nothing and
  // 6-1-2026 goes on.
  if (!isLater(*next, GameDate{day, month, year})) return;
  engine::Log::info("Activating rewards!");
  // One transaction: a kill between the three parts would leave a date that never was.
  if (engine::PreferenceStore* prefs = scene().context().prefs) {
    prefs->transaction([&] {
      prefs->setInt(keys::kDailyYear, next->year);
      prefs->setInt(keys::kDailyMonth, next->month);
      prefs->setInt(keys::kDailyDay, next->day);
      // Clears the previous gift's amount, which would otherwise pass for today's.
      prefs->setInt(keys::kDailyClaimed, 0);
    });
  }
  // Keeps the copies level with the store, so a repeated reply fails the test above.
  year = next->year;
  month = next->month;
  day = next->day;
  if (rewardWindow) rewardWindow->setActive(true);
}

}  // namespace blobfall

/*
 * Words the daily gift's state from four stored numbers and puts the text in the label. The update
 * reads the numbers, textFor builds the text from its arguments alone, and dayAfter supplies
 * tomorrow's date.
 */
#include "meta/daily_reward_note.h"

#include <array>
#include <chrono>
#include <optional>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/store/preference_store.h"
#include "engine/ui/text.h"
#include "play/preference_keys.h"

namespace blobfall {
namespace {

constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};

// The day after a stored date, as "5 January"; nothing for a date the calendar does not
// have (the service's date is stored as it came).
std::optional<std::string> dayAfter(int day, int month, int year) {
  using namespace std::chrono;
  const year_month_day stored{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
  // The signed values are tested too, because the casts to unsigned above would hide a negative
  // day or month.
  if (day < 1 || month < 1 || month > 12 || !stored.ok()) return std::nullopt;
  // Counting in whole days carries over month ends, year ends and leap days: 31 12 2026 gives 1
  // January, and 28 2 2028 gives 29 February.
  const year_month_day next{sys_days{stored} + days{1}};
  return std::to_string(static_cast<unsigned>(next.day())) + " " + kMonths[static_cast<unsigned>(next.month()) - 1];
}

}  // namespace

std::string DailyRewardNote::textFor(int day, int month, int year, int claimed, const std::locale& locale) {
  if (year == 0 && month == 0 && day == 0) return "Your first gift opens as the game starts.";
  const std::optional<std::string> next = dayAfter(day, month, year);
  std::string text = claimed > 0 ? "Today's gift: " + FormatNumber(claimed, locale) + " coins.\n"
                                 : std::string("Today's gift has been opened.\n");
  // With 5 1 2026 stored this names 6 January. A stored date such as 32 13 2026 has no following
  // day, so the sentence goes without one.
  text += next ? "The next one comes tomorrow, " + *next + "." : std::string("The next one comes tomorrow.");
  return text;
}

void DailyRewardNote::update() {
  auto* label = object().getComponent<engine::Text>();
  const engine::PreferenceStore* prefs = scene().context().prefs;
  if (!label) return;
  // Without a store the zeros select the first-gift text.
  std::string shown = prefs ? textFor(prefs->getInt(keys::kDailyDay), prefs->getInt(keys::kDailyMonth), prefs->getInt(keys::kDailyYear),
                                      prefs->getInt(keys::kDailyClaimed), locale_)
                            : textFor(0, 0, 0, 0, locale_);
  if (label->text != shown) label->setText(std::move(shown));
}

}  // namespace blobfall

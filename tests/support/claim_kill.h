#pragma once
// What the claim writer and the claim kill test agree on: the missions a run claims and the
// days it opens.

#include <string>

#include "meta/date_reply.h"

namespace testing_support {

inline constexpr int kKillMissionsPerRun = 400;

inline std::string killMissionName(int run, int index) {
  return "Kill-" + std::to_string(run) + "-" + std::to_string(index);
}
/// 1 to 300, different from mission to mission.
inline int killMissionRequirement(int run, int index) { return 1 + (run * 7 + index * 13) % 300; }

/// The n-th day of the test's calendar of 12 months of 28 days from the year 2000: later for
/// every larger n.
inline blobfall::GameDate killDay(int n) { return {1 + n % 28, 1 + (n / 28) % 12, 2000 + n / 336}; }
/// The n of a day of that calendar, or -1 for a date that is none of its days.
inline int killDayNumber(const blobfall::GameDate& date) {
  if (date.day < 1 || date.day > 28 || date.month < 1 || date.month > 12 || date.year < 2000) return -1;
  return (date.year - 2000) * 336 + (date.month - 1) * 28 + (date.day - 1);
}

}  // namespace testing_support

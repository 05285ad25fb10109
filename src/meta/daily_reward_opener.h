#pragma once
// Opens the daily reward once per calendar day of the date service: when the date handed
// to `SetDate` is later than the one stored at the last opening, it stores the new date and
// shows the reward window. The date is written before the player claims, so a window left
// without claiming is lost for that day.
//
// Flows in: the date part of the service's reply (from `TimeManager`), "cYear", "cMonth",
// "cDay". Flows out: the new date and a fresh "DailyClaimed" (0), in one transaction.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class TimeManager;

class DailyRewardOpener : public engine::Component {
 public:
  /// The daily reward screen.
  engine::Handle<engine::SceneObject> rewardWindow;
  /// The run's date fetcher (null: the date is never asked for).
  TimeManager* timeManager = nullptr;

  /// Takes the date part of the reply, "day-month-year".
  void SetDate(const std::string& inDate);

  void start() override;

 private:
  std::vector<std::string> _date;
  int year = 0;
  int month = 0;
  int day = 0;
};

}  // namespace blobfall

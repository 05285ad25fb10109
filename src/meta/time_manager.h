#pragma once
// Asks the date service for today's date once per run and hands the date to the menu's
// reward opener. One lives for the whole run, owned by the program, so a menu entered again
// does not ask again, and a reply that comes after its menu was left waits for the next
// menu's opener. The request runs off the main thread; `getTime` only looks at it, once per
// frame, as a routine of the opener it serves.
//
// Flows in: the reply text ("day-month-year/time"). Flows out: the date part, to
// `DailyRewardOpener::SetDate`.

#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/net/http_text.h"

namespace blobfall {

class DailyRewardOpener;

class TimeManager {
 public:
  /// `url` is the whole endpoint, path included; empty: no service (as with no network).
  explicit TimeManager(std::string url, engine::HttpTextLimits limits = {});
  ~TimeManager();
  TimeManager(const TimeManager&) = delete;
  TimeManager& operator=(const TimeManager&) = delete;

  /// The opener of the menu that is up; empty while no menu is.
  engine::Handle<DailyRewardOpener> rewardOpener;

  /// Makes `opener` the one to hand the date to and runs `getTime` as its routine, unless
  /// the date was handed over already.
  void attach(DailyRewardOpener& opener);
  /// One resume of the date routine: sends the request the first time, then waits for the
  /// reply, logs it and hands its date on. Returns true to be resumed next frame.
  bool getTime();
  /// Whether the service has answered, failed or is not set: the date asks nothing more.
  bool answered() const { return stage_ == Stage::Handing || stage_ == Stage::Done; }

 private:
  enum class Stage { NotSent, Waiting, Handing, Done };

  void readReply(const engine::HttpTextReply& reply);

  std::string _url;
  engine::HttpTextLimits limits_;
  std::string _timeData;
  std::string _currentTime;
  std::string _currentDate;
  Stage stage_ = Stage::NotSent;
  std::unique_ptr<engine::HttpText> request_;
};

}  // namespace blobfall

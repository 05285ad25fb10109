/*
 * Fetches the date once and passes it to an opener through a stage that only moves forward: not
 * sent, waiting, handing, done. `attach` starts `getTime` as a routine of the opener, and since
 * the stage and request live here, a later opener's routine carries on where the last one stopped.
 * A failed or malformed reply goes from waiting straight to done.
 */
#include "meta/time_manager.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "meta/daily_reward_opener.h"
#include "meta/date_reply.h"

namespace blobfall {

TimeManager::TimeManager(std::string url, engine::HttpTextLimits limits) : _url(std::move(url)), limits_(limits) {
  engine::Log::info("TimeManager script is Ready.");
}

TimeManager::~TimeManager() = default;

void TimeManager::attach(DailyRewardOpener& opener) {
  rewardOpener = &opener;
  if (stage_ != Stage::Done) opener.scene().startRoutine(opener, [this] { return getTime(); });
}

bool TimeManager::getTime() {
  if (stage_ == Stage::NotSent) {
    engine::Log::info("connecting to php");
    if (!_url.empty()) request_ = std::make_unique<engine::HttpText>(_url, limits_);
    stage_ = Stage::Waiting;
  }
  if (stage_ == Stage::Waiting) {
    if (request_ && !request_->done()) return true;
    // With an empty URL no request exists, so a failed reply is made here and takes the same path
    // as a real failure.
    readReply(request_ ? request_->reply() : engine::HttpTextReply{false, "", "no date service is set"});
    request_.reset();
  }
  if (stage_ != Stage::Handing) return false;
  if (!rewardOpener) return true;
  // Set before the call, so an `attach` made from within `SetDate` starts no second routine.
  stage_ = Stage::Done;
  rewardOpener->SetDate(_currentDate);
  return false;
}

void TimeManager::readReply(const engine::HttpTextReply& reply) {
  if (reply.ok) {
    engine::Log::info("got the php information");
  } else {
    engine::Log::info("Error");
    engine::Log::warning("date service " + (_url.empty() ? std::string("(none)") : engine::printable(_url)) + ": " +
                         engine::printable(reply.error));
  }
  _timeData = reply.text;
  const std::vector<std::string> parts = splitAt(_timeData, '/');
  // The reply is the service's text: escaped, it can neither forge a log line nor drive the
  // terminal.
  engine::Log::info("The date is : " + engine::printable(parts[0]));
  // Done unless the checks below pass; only a reply with both parts reaches Handing.
  stage_ = Stage::Done;
  // A failed request opens nothing, whatever part of a reply came before the failure.
  if (!reply.ok) return;
  if (parts.size() < 2) {
    engine::Log::warning("date service reply has no \"/\" between date and time; no daily reward today");
    return;
  }
  engine::Log::info("The time is : " + engine::printable(parts[1]));
  _currentDate = parts[0];
  _currentTime = parts[1];
  stage_ = Stage::Handing;
}

}  // namespace blobfall

/*
 * Notes each URL before deciding the outcome, so opens that fail appear in `opened()` too.
 */
#include "engine/platform/recording_url_opener.h"

#include "engine/core/log.h"

namespace engine {

bool RecordingUrlOpener::open(const std::string& url) {
  opened_.push_back(url);
  if (!succeeds_) {
    Log::warning("cannot open " + url + ": no URL opener");
    return false;
  }
  Log::info("would open " + url);
  return true;
}

}  // namespace engine

// The social SDK in the browser, which gives the page no threads: a start finishes one delay
// later on the page's own timer, between frames. The program's services live as long as the
// page (its main loop never returns), so a timer never outlives the SDK.

#include <emscripten/emscripten.h>

#include <utility>

#include "engine/core/log.h"
#include "engine/platform/local_social_sdk.h"

namespace engine {

LocalSocialSdk::LocalSocialSdk(std::string reportPath, std::string appId, std::chrono::milliseconds initDelay)
    : reportPath_(std::move(reportPath)), appId_(std::move(appId)), initDelay_(initDelay) {}

LocalSocialSdk::~LocalSocialSdk() {
  std::lock_guard lock(mutex_);
  stopping_ = true;
  waiting_.clear();
}

void LocalSocialSdk::init(Completion done) {
  bool first = false;
  {
    std::lock_guard lock(mutex_);
    first = waiting_.empty();
    waiting_.push_back(std::move(done));
  }
  if (!first) return;
  emscripten_async_call([](void* sdk) { static_cast<LocalSocialSdk*>(sdk)->run(); }, this,
                        static_cast<int>(initDelay_.count()));
}

// The completions run outside the lock, so they may call back into the SDK.
void LocalSocialSdk::run() {
  std::vector<Completion> done;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    initialized_ = true;
    done.swap(waiting_);
  }
  Log::info("social: initialised");
  for (Completion& completion : done)
    if (completion) completion();
}

}  // namespace engine

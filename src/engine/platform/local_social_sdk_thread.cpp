// The SDK's own thread, on which a start finishes one delay after it was asked for.

#include "engine/platform/local_social_sdk.h"

#include <utility>

#include "engine/core/log.h"

namespace engine {

LocalSocialSdk::LocalSocialSdk(std::string reportPath, std::string appId, std::chrono::milliseconds initDelay)
    : reportPath_(std::move(reportPath)), appId_(std::move(appId)), initDelay_(initDelay),
      thread_([this] { run(); }) {}

LocalSocialSdk::~LocalSocialSdk() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void LocalSocialSdk::init(Completion done) {
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(done));
  }
  wake_.notify_all();
}

// A start finishes one delay after the thread took it up; the completions run outside the
// lock, so they may call back into the SDK.
void LocalSocialSdk::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    if (wake_.wait_for(lock, initDelay_, [this] { return stopping_; })) return;
    initialized_ = true;
    std::vector<Completion> done;
    done.swap(waiting_);
    lock.unlock();
    Log::info("social: initialised");
    for (Completion& completion : done)
      if (completion) completion();
    lock.lock();
  }
}

}  // namespace engine

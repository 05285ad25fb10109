#include "engine/platform/local_social_sdk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

std::string utcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

}  // namespace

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

bool LocalSocialSdk::isInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

void LocalSocialSdk::init(Completion done) {
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(done));
  }
  wake_.notify_all();
}

void LocalSocialSdk::activateApp() {
  std::lock_guard lock(mutex_);
  // Never waits on a FIFO in the report's place and never follows a link out of the folder:
  // only a regular file of that name takes the line.
  const int fd = ::open(reportPath_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
  struct stat info {};
  const bool regular = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  const std::string line = utcNow() + " app activated " + appId_ + "\n";
  const bool written = regular && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  if (fd >= 0) ::close(fd);
  if (!written) {
    Log::warning("social: cannot write the activation report " + reportPath_ +
                 (fd >= 0 && !regular ? " (it is not a regular file)" : ""));
    return;
  }
  ++activations_;
}

int LocalSocialSdk::activations() const {
  std::lock_guard lock(mutex_);
  return activations_;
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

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

bool LocalSocialSdk::isInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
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

}  // namespace engine

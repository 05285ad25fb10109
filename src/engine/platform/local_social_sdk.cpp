#include "engine/platform/local_social_sdk.h"

#include <cstdio>
#include <ctime>
#include <memory>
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
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(reportPath_.c_str(), "ae"), &std::fclose);
  if (!file) {
    Log::warning("social: cannot write the activation report " + reportPath_);
    return;
  }
  std::fprintf(file.get(), "%s app activated %s\n", utcNow().c_str(), appId_.c_str());
  ++activations_;
}

int LocalSocialSdk::activations() const {
  std::lock_guard lock(mutex_);
  return activations_;
}

}  // namespace engine

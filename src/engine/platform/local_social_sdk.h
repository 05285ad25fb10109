#pragma once
// The social SDK on a desktop: initialisation finishes a little later on a thread of its own,
// as a phone's SDK does after talking to its servers, and each app activation becomes a line
// in a report file ("<UTC time> app activated <app id>").

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/social_sdk.h"

namespace engine {

class LocalSocialSdk : public SocialSdk {
 public:
  /// How long initialisation takes by default.
  static constexpr std::chrono::milliseconds kInitDelay{300};

  /// Reports go to `reportPath` (appended; created when missing; only a regular file, never
  /// through a symbolic link, and never waited on) under `appId`.
  LocalSocialSdk(std::string reportPath, std::string appId, std::chrono::milliseconds initDelay = kInitDelay);
  /// Stops the SDK's thread; completions still waiting are dropped.
  ~LocalSocialSdk() override;

  bool isInitialized() const override;
  void init(Completion done) override;
  void activateApp() override;

  /// Activations reported so far in this run.
  int activations() const;

 private:
  void run();

  const std::string reportPath_;
  const std::string appId_;
  const std::chrono::milliseconds initDelay_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Completion> waiting_;
  bool initialized_ = false;
  bool stopping_ = false;
  int activations_ = 0;
  std::thread thread_;  // last: started once every other member is ready
};

}  // namespace engine

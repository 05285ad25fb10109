#pragma once
// The social/analytics SDK as the game uses it: initialise it with a completion, ask whether
// it is initialised, report that the app came to the foreground. One implementation here,
// `LocalSocialSdk`, stands in for a phone's SDK on a desktop.

#include <functional>

namespace engine {

/// A social/analytics SDK. Every call may be made from any thread.
class SocialSdk {
 public:
  /// Runs once initialisation has finished, on the SDK's own thread.
  using Completion = std::function<void()>;

  SocialSdk() = default;
  virtual ~SocialSdk() = default;
  SocialSdk(const SocialSdk&) = delete;
  SocialSdk& operator=(const SocialSdk&) = delete;

  /// Whether initialisation has finished.
  virtual bool isInitialized() const = 0;
  /// Starts initialising; `done` runs when it has finished. Asking again while a start is
  /// under way adds `done` to the ones that run then.
  virtual void init(Completion done) = 0;
  /// Reports an app activation.
  virtual void activateApp() = 0;
};

}  // namespace engine

#pragma once
// The ad network as the game relies on it: initialise with the app's identifier, rewarded
// videos (load for an ad unit, ask whether loaded, show, and a rewarded and a closed
// notification), interstitials (made for an ad unit, load, ask, show) and an ad request with
// no options. A network may notify on a thread of its own; a video's handlers never run
// after the video is destroyed, so an ad of a scene that has gone reaches nothing.

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// An ad request with no options: no keywords, no test devices, no targeting.
struct AdRequest {};

/// What a rewarded notification carries; the game ignores it.
struct AdReward {
  std::string type = "coins";
  double amount = 1.0;
};

/// One rewarded video: load it, show it when loaded, hear whether it was watched to the end.
class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  /// The video was watched to the end. Always comes before the close of the same view.
  virtual void subscribeRewarded(std::function<void(const AdReward&)> handler) = 0;
  /// The video was closed, watched or not.
  virtual void subscribeClosed(std::function<void()> handler) = 0;
  /// Starts loading a video of `adUnit`; it is loaded some time later, or never when the
  /// network has none to give (failures are not reported).
  virtual void load(const AdRequest& request, const std::string& adUnit) = 0;
  virtual bool isLoaded() const = 0;
  /// Shows the loaded video (nothing happens when none is loaded); a shown video is spent.
  virtual void show() = 0;
};

/// One full-screen ad between screens, made for its ad unit.
class Interstitial {
 public:
  virtual ~Interstitial() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  /// Shows the loaded ad (nothing happens when none is loaded); a shown ad is spent.
  virtual void show() = 0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  /// Starts the network for the app `appId`; repeats are harmless.
  virtual void initialize(const std::string& appId) = 0;
  /// A new rewarded video, separate from every other.
  virtual std::unique_ptr<RewardedVideo> rewardedVideo() = 0;
  virtual std::unique_ptr<Interstitial> interstitial(const std::string& adUnit) = 0;
};

}  // namespace engine

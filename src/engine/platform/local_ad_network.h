#pragma once
// An ad network that behaves on a desktop as a real one does on a phone. A load takes a
// short random number of frames and fills or not by the fill setting; a shown ad is handed
// to a presenter (the game draws it as a full-screen card) with a close call that says
// whether it was watched to the end; a rewarded video then reports its reward, and always
// after it its close, a random few frames later. Notifications run on the network's own
// thread, at the frame boundary: `frameBoundary` hands the due ones over and returns once
// their handlers have run, so a seeded run repeats. The loop never waits for a load or a
// show, only for handlers that store a value. As real networks do, it caps how often an
// interstitial fills: a load that completes within the cap of the last fill comes back
// unfilled. The cap counts the frames' real time, which `frameBoundary` is given, so a
// headless run at its fixed frame time repeats too.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/ad_network.h"

namespace engine {

/// How the local network fills requests: every one, none, or nine in ten at random.
enum class AdFill { Always, Never, Random };

/// Reads "always", "never" or "random"; false leaves `fill` as it is.
bool parseAdFill(const std::string& text, AdFill& fill);

enum class AdKind { RewardedVideo, Interstitial };

/// A shown ad, as the presenter gets it.
struct AdShow {
  AdKind kind = AdKind::RewardedVideo;
  /// How long the ad runs before it may be closed as watched, seconds of real time.
  float seconds = 5.0f;
  /// The ad was closed: watched to the end or not. Later calls do nothing.
  std::function<void(bool watchedToEnd)> close;
};

struct LocalAdNetworkDef {
  AdFill fill = AdFill::Random;
  /// Seeds the load times, fills and notification delays.
  std::uint64_t seed = 0;
  int fewestLoadFrames = 20;
  int mostLoadFrames = 90;
  /// Notifications come this many frames after the close at most (at least 0).
  int mostNotifyDelayFrames = 3;
  float rewardedSeconds = 5.0f;
  float interstitialSeconds = 3.0f;
  /// At most one interstitial fills per this many seconds of real time; 0 or less: no cap.
  double interstitialCapSeconds = 120.0;
};

class LocalAdNetwork : public AdNetwork {
 public:
  explicit LocalAdNetwork(LocalAdNetworkDef def = {});
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  void initialize(const std::string& appId) override;
  std::unique_ptr<RewardedVideo> rewardedVideo() override;
  std::unique_ptr<Interstitial> interstitial(const std::string& adUnit) override;

  /// Who draws shown ads. Without one a shown ad stays up until the network goes.
  void setPresenter(std::function<void(AdShow)> presenter);

  /// Main thread, between frames: advances loads by a frame of `frameSeconds` real time,
  /// then delivers the notifications now due on the network's thread and returns once their
  /// handlers have run.
  void frameBoundary(double frameSeconds = 1.0 / 60.0);

  /// Ads shown so far, by ad unit.
  std::map<std::string, int> shownByUnit() const;
  /// Whether an ad is shown and not closed yet.
  bool showing() const;
  bool initialized() const;

 private:
  class Video;
  class Banner;
  enum class State { Idle, Loading, Loaded, Shown };
  struct Slot {
    AdKind kind = AdKind::RewardedVideo;
    std::string unit;
    State state = State::Idle;
    int framesLeft = 0;
    bool fills = false;
    std::function<void(const AdReward&)> rewarded;
    std::function<void()> closed;
  };
  struct Note {
    std::uint64_t id = 0;
    bool rewarded = false;  // else closed
    long long due = 0;
  };

  std::uint64_t open(AdKind kind, std::string unit);
  void forget(std::uint64_t id);
  void load(std::uint64_t id, const std::string* unit);
  bool isLoaded(std::uint64_t id) const;
  void show(std::uint64_t id);
  void closed(std::uint64_t id, bool watchedToEnd);
  void onRewarded(std::uint64_t id, std::function<void(const AdReward&)> handler);
  void onClosed(std::uint64_t id, std::function<void()> handler);
  int draw(int lowest, int highest);
  /// Whether an interstitial filling now would break the cap. Under `mutex_`.
  bool capped() const;
  // The hand-over of due notifications: to the network's thread and back on a desktop, on
  // the main loop itself in the browser.
  void handOver(std::vector<Note> due);
  void run();
  void deliver(const std::vector<Note>& notes);

  LocalAdNetworkDef def_;

  // Everything below is shared with the network's thread and guarded by `mutex_`.
  mutable std::mutex mutex_;
  std::mt19937_64 random_;
  std::map<std::uint64_t, Slot> slots_;
  std::deque<Note> notes_;
  std::map<std::string, int> shown_;
  std::uint64_t nextId_ = 1;
  long long frame_ = 0;
  /// Real seconds over the frames so far, and when an interstitial last filled.
  double seconds_ = 0.0;
  std::optional<double> lastInterstitialFill_;
  bool initialized_ = false;
  std::function<void(AdShow)> presenter_;

  // A handler runs while `delivering_` is held: a video destroyed meanwhile waits for it.
  std::mutex delivering_;

  // The hand-over of due notifications to the network's thread.
  std::mutex handOver_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<Note> batch_;
  bool batchReady_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine

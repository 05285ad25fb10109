/*
 * Plays the part of an ad network inside the program: loads finish after a drawn number of frames,
 * and a presenter callback displays the ad. The ad objects are thin handles that pass an id to the
 * network, where a slot per id holds the state, which runs from loading to loaded, shown and back
 * to idle. frameBoundary drives time: it counts loads down and picks out the reward and close
 * notes that have come due, which deliver turns into handler calls. One mutex guards the shared
 * state, and a second is held while a handler runs.
 */
#include "engine/platform/local_ad_network.h"

#include <algorithm>
#include <utility>

namespace engine {

// Matches the whole text, case included. On false, `fill` keeps the value it had, so a caller's
// default survives.
bool parseAdFill(const std::string& text, AdFill& fill) {
  static const std::pair<const char*, AdFill> kNames[] = {
      {"always", AdFill::Always}, {"never", AdFill::Never}, {"random", AdFill::Random}};
  for (const auto& [name, value] : kNames)
    if (text == name) {
      fill = value;
      return true;
    }
  return false;
}

// Holds only a reference and an id, so the network must outlive each video: even the destructor
// calls into it. The ad unit arrives with load.
class LocalAdNetwork::Video : public RewardedVideo {
 public:
  explicit Video(LocalAdNetwork& network) : network_(network), id_(network.open(AdKind::RewardedVideo, "")) {}
  ~Video() override { network_.forget(id_); }
  void subscribeRewarded(std::function<void(const AdReward&)> handler) override {
    network_.onRewarded(id_, std::move(handler));
  }
  void subscribeClosed(std::function<void()> handler) override { network_.onClosed(id_, std::move(handler)); }
  void load(const AdRequest&, const std::string& adUnit) override { network_.load(id_, &adUnit); }
  bool isLoaded() const override { return network_.isLoaded(id_); }
  void show() override { network_.show(id_); }

 private:
  LocalAdNetwork& network_;
  std::uint64_t id_;
};

// Unlike a video, it fixes its ad unit at construction, so load passes null and the slot's unit
// stays.
class LocalAdNetwork::Banner : public Interstitial {
 public:
  Banner(LocalAdNetwork& network, std::string unit)
      : network_(network), id_(network.open(AdKind::Interstitial, std::move(unit))) {}
  ~Banner() override { network_.forget(id_); }
  void load(const AdRequest&) override { network_.load(id_, nullptr); }
  bool isLoaded() const override { return network_.isLoaded(id_); }
  void show() override { network_.show(id_); }

 private:
  LocalAdNetwork& network_;
  std::uint64_t id_;
};

void LocalAdNetwork::initialize(const std::string&) {
  const std::lock_guard lock(mutex_);
  initialized_ = true;
}

bool LocalAdNetwork::initialized() const {
  const std::lock_guard lock(mutex_);
  return initialized_;
}

std::unique_ptr<RewardedVideo> LocalAdNetwork::rewardedVideo() { return std::make_unique<Video>(*this); }

std::unique_ptr<Interstitial> LocalAdNetwork::interstitial(const std::string& adUnit) {
  return std::make_unique<Banner>(*this, adUnit);
}

void LocalAdNetwork::setPresenter(std::function<void(AdShow)> presenter) {
  const std::lock_guard lock(mutex_);
  presenter_ = std::move(presenter);
}

// Ids count up and are not reused, so a late close or note for a forgotten ad finds no slot
// instead of hitting a newer one.
std::uint64_t LocalAdNetwork::open(AdKind kind, std::string unit) {
  const std::lock_guard lock(mutex_);
  const std::uint64_t id = nextId_++;
  Slot& slot = slots_[id];
  slot.kind = kind;
  slot.unit = std::move(unit);
  return id;
}

void LocalAdNetwork::forget(std::uint64_t id) {
  // Waits for a handler of this ad that runs now; none runs after.
  const std::lock_guard delivering(delivering_);
  // Taken after delivering_, the same order as in deliver; the reverse order here could deadlock
  // the two.
  const std::lock_guard lock(mutex_);
  slots_.erase(id);
  std::erase_if(notes_, [id](const Note& note) { return note.id == id; });
}

void LocalAdNetwork::onRewarded(std::uint64_t id, std::function<void(const AdReward&)> handler) {
  const std::lock_guard lock(mutex_);
  if (const auto it = slots_.find(id); it != slots_.end()) it->second.rewarded = std::move(handler);
}

void LocalAdNetwork::onClosed(std::uint64_t id, std::function<void()> handler) {
  const std::lock_guard lock(mutex_);
  if (const auto it = slots_.find(id); it != slots_.end()) it->second.closed = std::move(handler);
}

// Both ends are included. A highest below lowest is raised to it, so draw(5, 3) gives 5. Callers
// hold mutex_, which also guards random_.
int LocalAdNetwork::draw(int lowest, int highest) {
  return std::uniform_int_distribution<int>(lowest, std::max(lowest, highest))(random_);
}

void LocalAdNetwork::load(std::uint64_t id, const std::string* unit) {
  const std::lock_guard lock(mutex_);
  const auto it = slots_.find(id);
  // A load during loading is let through: it restarts the countdown and draws the outcome afresh.
  if (it == slots_.end() || it->second.state == State::Loaded || it->second.state == State::Shown) return;
  Slot& slot = it->second;
  if (unit) slot.unit = *unit;
  slot.state = State::Loading;
  slot.framesLeft = draw(def_.fewestLoadFrames, def_.mostLoadFrames);
  switch (def_.fill) {
    case AdFill::Always: slot.fills = true; break;
    case AdFill::Never: slot.fills = false; break;
    // Nine of the ten equally likely values fill.
    case AdFill::Random: slot.fills = draw(1, 10) <= 9; break;
  }
}

bool LocalAdNetwork::isLoaded(std::uint64_t id) const {
  const std::lock_guard lock(mutex_);
  const auto it = slots_.find(id);
  return it != slots_.end() && it->second.state == State::Loaded;
}

void LocalAdNetwork::show(std::uint64_t id) {
  AdShow shown;
  std::function<void(AdShow)> presenter;
  {
    const std::lock_guard lock(mutex_);
    const auto it = slots_.find(id);
    if (it == slots_.end() || it->second.state != State::Loaded) return;
    it->second.state = State::Shown;
    ++shown_[it->second.unit];
    shown.kind = it->second.kind;
    shown.seconds = shown.kind == AdKind::RewardedVideo ? def_.rewardedSeconds : def_.interstitialSeconds;
    presenter = presenter_;
  }
  // Copies of the callback share one flag through the pointer. Without it, a repeated call from an
  // old view could close a later view of the same ad, since both carry the same id.
  shown.close = [this, id, once = std::make_shared<bool>(false)](bool watchedToEnd) {
    if (*once) return;
    *once = true;
    closed(id, watchedToEnd);
  };
  // Called with mutex_ released, because a presenter may close the ad at once and closed takes
  // that mutex.
  if (presenter) presenter(std::move(shown));
}

void LocalAdNetwork::closed(std::uint64_t id, bool watchedToEnd) {
  const std::lock_guard lock(mutex_);
  const auto it = slots_.find(id);
  if (it == slots_.end() || it->second.state != State::Shown) return;
  it->second.state = State::Idle;
  if (it->second.kind != AdKind::RewardedVideo) return;
  long long due = frame_ + draw(0, def_.mostNotifyDelayFrames);
  if (watchedToEnd) notes_.push_back({id, true, due});
  // The close is never due before the reward. At frame 100, a reward delay of 4 gives 104; a close
  // delay of 1 would give 101 and is raised to 104.
  due = std::max(due, frame_ + draw(0, def_.mostNotifyDelayFrames));
  notes_.push_back({id, false, due});
}

bool LocalAdNetwork::showing() const {
  const std::lock_guard lock(mutex_);
  return std::ranges::any_of(slots_, [](const auto& entry) { return entry.second.state == State::Shown; });
}

std::map<std::string, int> LocalAdNetwork::shownByUnit() const {
  const std::lock_guard lock(mutex_);
  return shown_;
}

// Expects mutex_ to be held. With a cap of 30 and the last fill at second 100, second 120 is
// capped and 130 is not.
bool LocalAdNetwork::capped() const {
  return def_.interstitialCapSeconds > 0.0 && lastInterstitialFill_ &&
         seconds_ - *lastInterstitialFill_ < def_.interstitialCapSeconds;
}

void LocalAdNetwork::frameBoundary(double frameSeconds) {
  std::vector<Note> due;
  {
    const std::lock_guard lock(mutex_);
    ++frame_;
    // A negative frame time counts as zero, so the clock behind the cap never runs backwards.
    seconds_ += std::max(0.0, frameSeconds);
    for (auto& [id, slot] : slots_) {
      // A count of 3 ends at the third boundary; 0 or 1 ends at the next one.
      if (slot.state != State::Loading || --slot.framesLeft > 0) continue;
      bool fills = slot.fills;
      if (fills && slot.kind == AdKind::Interstitial) {
        // The cap is checked when the load ends, and the fill itself, not the show, starts the
        // next wait. A capped ad falls back to idle and needs a new load.
        fills = !capped();
        if (fills) lastInterstitialFill_ = seconds_;
      }
      slot.state = fills ? State::Loaded : State::Idle;
    }
    // In the order they were made: a view's reward stays ahead of its close.
    for (auto it = notes_.begin(); it != notes_.end();) {
      if (it->due > frame_) {
        ++it;
        continue;
      }
      due.push_back(*it);
      it = notes_.erase(it);
    }
  }
  if (!due.empty()) handOver(std::move(due));
}

void LocalAdNetwork::deliver(const std::vector<Note>& notes) {
  for (const Note& note : notes) {
    // Taken anew for each note, so forget can get in between two handlers but not during one.
    const std::lock_guard delivering(delivering_);
    std::function<void(const AdReward&)> rewarded;
    std::function<void()> closed;
    {
      const std::lock_guard lock(mutex_);
      const auto it = slots_.find(note.id);
      if (it == slots_.end()) continue;  // the video went with its owner
      if (note.rewarded)
        rewarded = it->second.rewarded;
      else
        closed = it->second.closed;
    }
    // mutex_ is free again here, so a handler can call load or show on its ad.
    if (rewarded) rewarded(AdReward{});
    if (closed) closed();
  }
}

}  // namespace engine

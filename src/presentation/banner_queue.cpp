/*
 * Keeps the banners in a vector that only grows, so the indexes held in the waiting line and in
 * current_ stay valid. lateUpdate() takes new requests, ends or extends the running turn, ages the
 * waiting banners and then fills a free place, so one turn can end and the next begin in the same
 * frame.
 */
#include "presentation/banner_queue.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace blobfall {

void BannerQueue::add(engine::SceneObject& banner, float seconds) {
  Banner entry;
  entry.object = banner;
  entry.seconds = seconds;
  banners_.push_back(entry);
}

engine::Handle<engine::SceneObject> BannerQueue::current() const {
  return current_ ? banners_[*current_].object : engine::Handle<engine::SceneObject>{};
}

void BannerQueue::lateUpdate() {
  const float dt = engine::Time::deltaTime();
  // Requests first: a banner this frame's turn end hides must not look let go.
  takeRequests();
  advanceTurn(dt);
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    Banner& banner = banners_[*it];
    banner.waited += dt;
    if (banner.waited <= kLongestWait) {
      ++it;
      continue;
    }
    banner.waiting = false;
    it = waiting_.erase(it);
  }
  if (!current_) startNext();
}

void BannerQueue::advanceTurn(float dt) {
  if (!current_) return;
  Banner& banner = banners_[*current_];
  shown_ += dt;
  const bool gone = !banner.object || !banner.object->activeSelf();
  if (!gone && shown_ < banner.seconds) return;
  // Only a turn that runs out with the banner still on marks it spent; one turned off early may
  // queue again at its next showing.
  if (!gone) {
    banner.object->setActive(false);
    banner.spent = true;
  }
  current_.reset();
}

void BannerQueue::takeRequests() {
  for (std::size_t i = 0; i < banners_.size(); ++i) {
    Banner& banner = banners_[i];
    if (!banner.object || current_ == i) continue;
    const bool on = banner.object->activeSelf();
    if (!on) {
      // Off for a whole frame: the game has let it go, so its next showing is news.
      banner.spent = false;
      continue;
    }
    banner.object->setActive(false);
    // A banner switched on again while it waits is hidden once more but keeps its one place in
    // line, and its waiting time does not restart.
    if (banner.spent || banner.waiting) continue;
    banner.waiting = true;
    banner.waited = 0.0f;
    waiting_.push_back(i);
  }
}

void BannerQueue::startNext() {
  while (!waiting_.empty()) {
    const std::size_t next = waiting_.front();
    waiting_.pop_front();
    Banner& banner = banners_[next];
    banner.waiting = false;
    if (!banner.object) continue;
    current_ = next;
    shown_ = 0.0f;
    banner.object->setActive(true);
    return;
  }
}

}  // namespace blobfall

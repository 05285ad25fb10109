/*
 * Works out which vanished blobs were judged by a goal, and counts those never seen selected. No
 * goal reports which blob it took, so update() compares the goals' total with the last frame's and
 * matches the increase to the vanished blobs that were nearest to a goal. The watched list carries
 * each blob's last position and touch state from frame to frame.
 */
#include "play/delivery_watch.h"

#include <algorithm>
#include <limits>

#include "engine/core/scene.h"
#include "engine/input/selectable.h"
#include "play/blob.h"
#include "play/blob_creator.h"
#include "play/goal_creator2.h"
#include "play/score_rule.h"

namespace blobfall {

// Empty slots and goals without a score rule are left out, so the list may be shorter than four or
// empty.
std::vector<const ScoreRule*> DeliveryWatch::rules() const {
  std::vector<const ScoreRule*> out;
  if (!goalCreator) return out;
  const GoalCreator2& creator = *goalCreator;
  for (const auto* slot : {&creator.goal_1, &creator.goal_2, &creator.goal_3, &creator.goal_4})
    if (const engine::SceneObject* goal = slot->get())
      if (const auto* rule = goal->getComponent<ScoreRule>()) out.push_back(rule);
  return out;
}

// Without goals every blob is equally far away, at the largest float.
float DeliveryWatch::fromNearestGoal(engine::Vec2 at, const std::vector<const ScoreRule*>& rules) {
  float nearest = std::numeric_limits<float>::max();
  for (const ScoreRule* rule : rules) nearest = std::min(nearest, (rule->object().position().xy() - at).length());
  return nearest;
}

void DeliveryWatch::update() {
  if (!blobCreator) return;
  // Blobs gone since the last frame were judged or fell out (or were taken off the field some
  // other way); the goals say how many were judged, and those are the ones that were nearest
  // to a goal when last seen.
  const std::vector<const ScoreRule*> goals = rules();
  int judged = 0;
  for (const ScoreRule* rule : goals) judged += rule->judged();
  const int newlyJudged = judged - judged_;
  judged_ = judged;
  std::vector<Watched> gone;
  // A handle that has gone empty marks a vanished blob; its entry moves to gone with the position
  // stored in an earlier frame.
  std::erase_if(watched_, [&gone](const Watched& w) {
    if (w.blob) return false;
    gone.push_back(w);
    return true;
  });
  std::sort(gone.begin(), gone.end(), [&goals](const Watched& a, const Watched& b) {
    return fromNearestGoal(a.at, goals) < fromNearestGoal(b.at, goals);
  });
  // With three blobs gone and two newly judged, the two nearest are checked and the third counts
  // as not delivered. A total that fell makes newlyJudged negative and the loop does nothing.
  for (int i = 0; i < newlyJudged && i < static_cast<int>(gone.size()); ++i)
    if (!gone[static_cast<std::size_t>(i)].touched) ++untouched_;

  for (const auto& handle : blobCreator->spawns()) {
    const engine::SceneObject* blob = handle.get();
    const auto* component = blob ? blob->getComponent<Blob>() : nullptr;
    if (!component) continue;
    auto it = std::find_if(watched_.begin(), watched_.end(), [&](const Watched& w) { return w.blob == handle; });
    if (it == watched_.end()) it = watched_.insert(watched_.end(), {handle});
    it->at = blob->position().xy();
    for (const auto& point : component->referencePoints()) {
      const auto* selectable = point ? point->getComponent<engine::Selectable>() : nullptr;
      // The flag is never cleared, so one selected point in any frame marks the blob as touched
      // for good.
      if (selectable && selectable->isSelected()) it->touched = true;
    }
  }
}

}  // namespace blobfall

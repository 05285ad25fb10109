/*
 * Gives the goals in the four slots their blob type and colour. Goals arrive through SetGoal,
 * start turns the colour triples into `colors_`, and Spawn does the dressing for the normal, super
 * power and scrambled layouts alike. Slot order is the normal layout: the first slot gets type 0
 * and color_1.
 */
#include "play/goal_creator2.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "play/score_rule.h"

namespace blobfall {

// For example, 148 gives 100 / 255, about 0.39, and 255 gives about 0.81, so no channel from 0 to
// 255 reaches full strength.
engine::Color GoalCreator2::rgb(int r, int g, int b) {
  // A channel below 48 gives a negative component; the material takes it as it is.
  return {static_cast<float>(r - 48) / 255.0f, static_cast<float>(g - 48) / 255.0f,
          static_cast<float>(b - 48) / 255.0f, 1.0f};
}

void GoalCreator2::start() {
  const std::array<std::array<int, 3>, kBlobTypeCount> triples{color_1, color_2, color_3, color_4};
  // The colours must be ready before CreateGoals, since Spawn reads them by type.
  for (std::size_t i = 0; i < triples.size(); ++i) colors_[i] = rgb(triples[i][0], triples[i][1], triples[i][2]);
  CreateGoals();
}

bool GoalCreator2::SetGoal(engine::SceneObject& goal) {
  auto all = slots();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (*all[i]) continue;
    *all[i] = goal;
    return i == all.size() - 1;
  }
  // With no empty slot left the goal is not taken.
  return false;
}

bool GoalCreator2::allSet() {
  for (auto* slot : slots())
    if (!*slot) return false;
  return true;
}

void GoalCreator2::CreateGoals() {
  // Until all four slots are filled this does nothing, so calling it early is harmless.
  if (!allSet()) return;
  auto all = slots();
  for (int type = 0; type < kBlobTypeCount; ++type) Spawn(type, *all[static_cast<std::size_t>(type)]);
}

void GoalCreator2::Clear() {
  for (auto& goal : goals_)
    if (goal) scene().destroy(*goal);
  goals_.clear();
  for (auto* slot : slots()) slot->reset();
}

void GoalCreator2::ActivateSuperPower(int specialType) {
  // All goals take the same type, which indexes `colors_` and so must be from 0 to 3.
  for (auto* slot : slots()) Spawn(specialType, *slot);
}

// Restores slot order, not a scrambled layout that was there before.
void GoalCreator2::DeactivateSuperPower() { CreateGoals(); }

void GoalCreator2::ScrambleColors() {
  // Goal by goal, a type is drawn again until it is one no earlier goal has.
  std::array<int, kBlobTypeCount> drawn{};
  for (std::size_t goal = 0; goal < drawn.size(); ++goal) {
    const auto earlier = drawn.begin() + static_cast<std::ptrdiff_t>(goal);
    const auto taken = [&drawn, earlier](int type) { return std::find(drawn.begin(), earlier, type) != earlier; };
    // This ends because at most three of the four types are taken when the last goal draws.
    do drawn[goal] = engine::Random::range(0, kBlobTypeCount);
    while (taken(drawn[goal]));
  }
  auto all = slots();
  for (std::size_t goal = 0; goal < drawn.size(); ++goal) Spawn(drawn[goal], *all[goal]);
}

void GoalCreator2::Spawn(int type, engine::Handle<engine::SceneObject>& clone) {
  if (!clone) return;
  if (auto* rule = clone->getComponent<ScoreRule>()) {
    rule->SetScoreKeeper(scoreKeeper);
    rule->SetCreator(blobCreator);
    rule->missMark = missMark;
    rule->setType(type);
  }
  if (auto* renderer = clone->getComponentInChildren<engine::MeshRenderer>()) {
    renderer->material.setColorProperty("_Color", colors_[type]);
    renderer->material.setColorProperty("_EmissionColor", colors_[type]);
  }
  goals_.push_back(clone);
}

}  // namespace blobfall

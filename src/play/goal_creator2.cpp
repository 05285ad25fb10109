#include "play/goal_creator2.h"

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "play/score_rule.h"

namespace blobfall {

engine::Color GoalCreator2::rgb(int r, int g, int b) {
  // A channel below 48 gives a negative component; the material takes it as it is.
  return {static_cast<float>(r - 48) / 255.0f, static_cast<float>(g - 48) / 255.0f,
          static_cast<float>(b - 48) / 255.0f, 1.0f};
}

void GoalCreator2::start() {
  const std::array<std::array<int, 3>, 4> triples{color_1, color_2, color_3, color_4};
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
  return false;
}

bool GoalCreator2::allSet() {
  for (auto* slot : slots())
    if (!*slot) return false;
  return true;
}

void GoalCreator2::CreateGoals() {
  if (!allSet()) return;
  Spawn(0, goal_1);
  Spawn(1, goal_2);
  Spawn(2, goal_3);
  Spawn(3, goal_4);
}

void GoalCreator2::Clear() {
  for (auto& goal : goals_)
    if (goal) scene().destroy(*goal);
  goals_.clear();
  for (auto* slot : slots()) slot->reset();
}

void GoalCreator2::ActivateSuperPower(int specialType) {
  for (auto* slot : slots()) Spawn(specialType, *slot);
}

void GoalCreator2::DeactivateSuperPower() { CreateGoals(); }

void GoalCreator2::ScrambleColors() {
  const int a = engine::Random::range(0, 4);
  int b = engine::Random::range(0, 4);
  while (b == a) b = engine::Random::range(0, 4);
  int c = engine::Random::range(0, 4);
  while (c == a || c == b) c = engine::Random::range(0, 4);
  int d = engine::Random::range(0, 4);
  while (d == a || d == b || d == c) d = engine::Random::range(0, 4);
  Spawn(a, goal_1);
  Spawn(b, goal_2);
  Spawn(c, goal_3);
  Spawn(d, goal_4);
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

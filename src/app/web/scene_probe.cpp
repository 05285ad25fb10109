#include "app/web/scene_probe.h"

#include "bots/button_press.h"
#include "bots/screen_point.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/fingers.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "play/blob.h"
#include "play/scene_lookup.h"
#include "play/score_keeper.h"
#include "play/score_rule.h"
#include "progress/pause_menu.h"

namespace blobfall {
namespace {

// World units above a goal's centre where a blob let go drops into it.
constexpr float kDropHeight = 1.5f;

}  // namespace

nlohmann::json probeScene(engine::Scene& scene, const std::function<engine::Vec2(engine::Vec2)>& toPage) {
  const auto onPage = [&](engine::Vec2 world, engine::Vec2& page) {
    engine::Vec2 screen;
    if (!screenPointOf(scene, world, screen)) return false;
    page = toPage(screen);
    return true;
  };
  nlohmann::json out = {{"blobs", nlohmann::json::array()}, {"goals", nlohmann::json::array()}};
  if (const auto* keeper = firstShown<ScoreKeeper>(scene)) out["score"] = keeper->getScore();
  if (const auto* pause = firstShown<PauseMenu>(scene)) out["paused"] = pause->paused();
  int deliveries = 0;
  engine::Vec2 at;
  for (const Blob* blob : scene.findAll<Blob>())
    if (!blob->passed && onPage(blob->object().position().xy(), at))
      out["blobs"].push_back({{"x", at.x}, {"y", at.y}, {"type", blob->getType()}});
  engine::Vec2 drop;
  for (const ScoreRule* rule : scene.findAll<ScoreRule>()) {
    deliveries += rule->correct();
    const engine::Vec2 centre = rule->object().position().xy();
    if (onPage(centre, at) && onPage(centre + engine::Vec2{0.0f, kDropHeight}, drop))
      out["goals"].push_back({{"x", at.x}, {"y", at.y}, {"type", rule->judgedType()}, {"dropX", drop.x}, {"dropY", drop.y}});
  }
  out["deliveries"] = deliveries;
  // Controls a finger can press now, by their object's name after their parent's ("NerdCard/Buy").
  out["buttons"] = nlohmann::json::object();
  const auto mapping = engine::CanvasMapping::forViewport(scene.context().screenSize);
  for (engine::Button* button : scene.findAll<engine::Button>()) {
    if (!ButtonPress::pressable(button)) continue;
    const engine::SceneObject* parent = button->object().parent();
    const engine::Vec2 page = toPage(mapping.toViewport(button->rect().centre()));
    out["buttons"][(parent ? parent->name() + "/" : std::string()) + button->object().name()] = {{"x", page.x}, {"y", page.y}};
  }
  // The fingers (and the mouse) the game holds down, as it sees them.
  out["fingers"] = nlohmann::json::array();
  if (const engine::Fingers* fingers = scene.context().fingers)
    for (const engine::Finger* finger : fingers->active(false)) {
      const engine::Vec2 page = toPage(finger->screenPosition);
      out["fingers"].push_back({{"id", finger->id}, {"x", page.x}, {"y", page.y}});
    }
  // Whether every write so far is lasting, as the save notice tells it.
  if (const engine::PreferenceStore* prefs = scene.context().prefs)
    out["saved"] = prefs->isPersistent() && !prefs->hasPendingWrites();
  return out;
}

}  // namespace blobfall

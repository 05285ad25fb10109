/*
 * Builds the level's field once, on the first update(), from the saved map or from a fresh design.
 * awake() comes before that and settles level, candidate points, palette and rules. Generate()
 * designs a plan, places its objects, hangs blocks and poles under the floor groups, picks the
 * group that moves and saves the result; each step reads what the one before it left. Load() turns
 * to Generate() when no map can be read or it does not fit the scene, and otherwise rebuild()
 * restores objects and groups from the record.
 */
#include "maps/map_generator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/preference_store.h"
#include "maps/level_rules.h"
#include "maps/map_controller.h"
#include "maps/map_fit.h"
#include "play/blob_creator.h"
#include "play/goal_creator2.h"
#include "play/preference_keys.h"
#include "play/score_keeper.h"

namespace blobfall {
namespace {

using engine::Log;
using engine::SceneObject;

// AttachToFloors() recognises a goal by this name alone, so the placed goals must carry it.
constexpr const char* kGoalName = "Goal(Clone)";
constexpr float kFirstFloor = -3.5f;
// A bound on the squared distance: colours less than about 0.00001 apart count as equal.
constexpr float kNearlyEqual = 9.99999944e-11f;

bool colorsNearlyEqual(engine::Color a, engine::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < kNearlyEqual;
}

// The inverse of groupOfCode(). The codes go into the saved map, so both functions must change
// together; 0 stands for no group.
int groupCode(const SceneObject* parent) {
  if (!parent) return 0;
  if (parent->name() == "First") return 1;
  if (parent->name() == "Second") return 2;
  if (parent->name() == "Last") return 3;
  return 0;
}

// The angle about the axis normal to the field, as stored: 0 <= angle < 360.
float storedRotation(const SceneObject& object) {
  // fmod keeps the sign, so -90 stays -90 here and becomes 270 on the next line.
  float angle = std::fmod(object.rotation(), 360.0f);
  if (angle < 0.0f) angle += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360 in a float, which would break the
  // upper bound.
  return angle >= 360.0f ? 0.0f : angle;
}

engine::SpriteRenderer* spriteOf(const SceneObject& object) { return object.getComponent<engine::SpriteRenderer>(); }

}  // namespace

// --- Start sequence and level rules ----------------------------------------------------------

void MapGenerator::awake() {
  engine::PreferenceStore* prefs = scene().context().prefs;
  level = prefs ? prefs->getInt(keys::kCurrentLevel) : 0;
  // Written before update() reads it, so these levels try the saved map first; levels 1 and 2 go
  // by the value already stored.
  if (level != 1 && level != 2 && prefs) prefs->setInt(keys::kShouldLoadMap, 1);
  candidates_ = findCandidatePoints(polePositions);
  ShuffleList(candidates_.midpoints, rng);
  SelectPalette();
  LevelController();
}

void MapGenerator::update() {
  if (initGen) return;
  initGen = true;
  const engine::PreferenceStore* prefs = scene().context().prefs;
  if (prefs && prefs->getInt(keys::kShouldLoadMap) == 1)
    Load();
  else
    Generate();
}

void MapGenerator::LevelController() {
  SelectMap();
  MapRules();
  if (scoreKeeper) scoreKeeper->SetLevel(level);
  if (blobCreator) blobCreator->SetLevel(level);
}

void MapGenerator::SelectMap() {
  const engine::PreferenceStore* prefs = scene().context().prefs;
  const int setting = prefs ? prefs->getInt(keys::kMapSetting) : 0;
  Log::info("map setting: " + std::to_string(setting));
  showMapLook(looks, setting);
}

void MapGenerator::MapRules() {
  // The current supply and flat-block setting go in and are then overwritten, so a second call
  // would start from the first one's results.
  const PlanRules rules = levelRules(level, blockAmount, allowFlatBlocks);
  allowFlatBlocks = rules.allowFlatBlocks;
  blockAmount = rules.blockAmount;
  mapReserveMoves = rules.mapReserveMoves;
}

void MapGenerator::SelectPalette() {
  if (!shouldColorPoles) return;
  if (colors.size() < 2) {
    Log::warning("'Should Color Poles' has been selected but less than 2 colors have been given. Color count: " +
                 std::to_string(colors.size()));
    return;
  }
  // A palette of one colour repeated would never yield a second, different one.
  const bool twoDistinct = std::any_of(colors.begin(), colors.end(),
                                       [this](engine::Color c) { return !colorsNearlyEqual(c, colors.front()); });
  if (!twoDistinct) {
    Log::warning("'Should Color Poles' has been selected but all " + std::to_string(colors.size()) +
                 " colors are the same; the poles keep their colors");
    return;
  }
  const int count = static_cast<int>(colors.size());
  SelectedColor1 = colors[static_cast<std::size_t>(engine::Random::range(0, count))];
  // With red, blue and red, a first pick of red leaves only index 1 to end the loop.
  do {
    SelectedColor2 = colors[static_cast<std::size_t>(engine::Random::range(0, count))];
  } while (colorsNearlyEqual(SelectedColor1, SelectedColor2));
}

// --- Generation --------------------------------------------------------------------------------

void MapGenerator::Generate() {
  Log::info("Generating map...");
  // Poles from an earlier run mean this is a repeat: the order is shuffled anew and the old
  // objects go before new ones are added. The first run uses the order awake() shuffled.
  if (!poles_.empty()) {
    ShuffleList(candidates_.midpoints, rng);
    Clear();
  }
  // poles_ follows the order of polePositions; the saved colours and groups are matched to poles
  // by that index.
  for (MapPoint p : polePositions) poles_.push_back(scene().instantiate(poleTemplate, {p.x, p.y, 0.0f}, 0.0f, tilemap.get()));
  fieldReach_.emplace(scene(), reach, goalTemplate, blockTemplate);
  const MapDesign design = designMap(candidates_, polePositions, planRules(), goalRoom, *fieldReach_, rng);
  designAccepted_ = design.accepted;
  if (!design.accepted)
    Log::warning("None of " + std::to_string(design.tries) +
                 " maps kept every goal open; the last one stands, with no block shutting a goal its goals left open");
  build(design.plan);
  // Must come before SetPoleMovement(), which reads the heights collected here, and before Save(),
  // which stores the parents and colours set here.
  AttachToFloors();
  SetPoleMovement();
  Log::info("Map generation completed!");
  Save();
}

void MapGenerator::build(const MapPlan& plan) {
  for (const MapPiece& g : plan.goals) {
    SceneObject& goal = scene().instantiate(goalTemplate, {g.at.x, g.at.y, 0.0f}, g.rotation, tilemap.get());
    goalPositions_.push_back(g.at);
    goals_.push_back(goal);
    if (goalCreator && goalCreator->SetGoal(goal)) goalCreator->CreateGoals();
  }
  for (const MapPiece& b : plan.blocks)
    blocks_.push_back(scene().instantiate(blockTemplate, {b.at.x, b.at.y, 0.0f}, b.rotation, tilemap.get()));
  goalPaths_ = plan.goalPaths;
}

// groupOfHeight() and SetPoleMovement() index entries 0 to 2 unchecked, so their callers or they
// themselves must pass this test first.
bool MapGenerator::floorAxisSet() const {
  if (floorAxis.size() >= 3) return true;
  Log::warning("FloorAxis count is: " + std::to_string(floorAxis.size()) + ". Please set the floor axis!");
  return false;
}

// Each entry of floorAxis holds two heights of one group, with entry 0 for the third group and
// entry 2 for the first. The comparison is exact, so a height that is even slightly off gets no
// group and the object keeps its parent.
SceneObject* MapGenerator::groupOfHeight(float h) const {
  if (h == floorAxis[0].x || h == floorAxis[0].y) return third.get();
  if (h == floorAxis[1].x || h == floorAxis[1].y) return second.get();
  if (h == floorAxis[2].x || h == kFirstFloor || h == floorAxis[2].y) return first.get();
  return nullptr;
}

void MapGenerator::AttachToFloors() {
  if (!floorAxisSet()) return;
  if (!hasFixedBlocks(level))
    for (const auto& block : blocks_)
      if (SceneObject* group = groupOfHeight(block->position().y)) block->setParent(group, true);

  for (std::size_t i = 0; i < poles_.size(); ++i) {
    SceneObject& pole = *poles_[i];
    engine::SpriteRenderer* sprite = spriteOf(pole);
    if (!sprite) continue;
    const engine::Vec2 centre = sprite->boundsCentre();
    bool touchesGoal = false;
    // The search radius is the length of the extents: 0.3 by 0.4 gives 0.5.
    for (const engine::Collider2D* collider :
         scene().physics().overlapCircle(centre, sprite->boundsExtents().length(), true)) {
      if (collider->object().name() != kGoalName) continue;
      // Several colliders may match one pole and several poles share a row, yet each height is
      // needed once.
      addUnique(startPoleY_, centre.y);
      touchesGoal = true;
    }
    // A pole that holds up a goal stays as it is, shown from the start.
    if (touchesGoal) continue;
    // A fixed pole stays out of the groups but is still coloured below.
    if (!isFixedPole(level, centre))
      if (SceneObject* group = groupOfHeight(centre.y)) pole.setParent(group, true);
    // Colours alternate by place in the list, and poles skipped above still count: if pole 1 holds
    // a goal, poles 0 and 2 both take the first colour.
    if (shouldColorPoles) sprite->color = i % 2 == 1 ? SelectedColor2 : SelectedColor1;
  }
}

void MapGenerator::SetPoleMovement() {
  if (!floorAxisSet()) return;
  // A group may move only if no pole at its tested height touches a goal. The first group has
  // precedence, then the second, then the last: if only floorAxis[2].x is in the list, the second
  // group moves. When all three heights are taken, no new choice is made.
  if (!contains(startPoleY_, floorAxis[2].x)) {
    firstAnim = true;
    if (mapController) mapController->SetMoveFirst(true);
  } else if (!contains(startPoleY_, floorAxis[1].x)) {
    secondAnim = true;
    if (mapController) mapController->SetMoveSecond(true);
  } else if (!contains(startPoleY_, floorAxis[0].x)) {
    lastAnim = true;
    if (mapController) mapController->SetMoveLast(true);
  }
}

void MapGenerator::Clear() {
  auto destroyAll = [this](std::vector<engine::Handle<SceneObject>>& objects) {
    // A handle may be empty by now, so each is tested before its object is destroyed.
    for (const auto& object : objects)
      if (object) scene().destroy(*object);
    objects.clear();
  };
  destroyAll(poles_);
  startPoleY_.clear();
  destroyAll(goals_);
  if (goalCreator) goalCreator->Clear();
  destroyAll(blocks_);
  goalPositions_.clear();
  goalPaths_.clear();
  // SetPoleMovement() only sets these flags, and Save() takes the first one set, so a leftover
  // firstAnim would hide a new lastAnim.
  firstAnim = secondAnim = lastAnim = false;
  if (mapController) mapController->ResetMovement();
  SelectPalette();
}

// The controller is asked first because rebuild() passes the saved choice to it alone; the local
// flags serve when there is no controller.
int MapGenerator::movingGroup() const {
  const bool moveFirst = mapController ? mapController->GetMoveFirst() : firstAnim;
  const bool moveSecond = mapController ? mapController->GetMoveSecond() : secondAnim;
  const bool moveLast = mapController ? mapController->GetMoveLast() : lastAnim;
  return moveFirst ? 1 : moveSecond ? 2 : moveLast ? 3 : 0;
}

// --- The saved map -------------------------------------------------------------------------------

void MapGenerator::Save() {
  Log::info("Saving map..");
  std::vector<Vector3S> poleColors;
  std::vector<std::int32_t> poleParents;
  for (const auto& pole : poles_) {
    const engine::SpriteRenderer* sprite = spriteOf(*pole);
    // A pole without a sprite still adds an entry, since the list must be as long as the pole list
    // for the map to fit when loaded.
    const engine::Color c = sprite ? sprite->color : engine::Color{};
    // Alpha is not stored; rebuild() sets it to 1.
    poleColors.emplace_back(c.r, c.g, c.b);
    poleParents.push_back(groupCode(pole->parent()));
  }
  std::vector<Vector3S> blocks;
  std::vector<std::int32_t> blockParents;
  for (const auto& block : blocks_) {
    // The third number is the rotation, not a depth.
    blocks.emplace_back(block->position().x, block->position().y, storedRotation(*block));
    blockParents.push_back(groupCode(block->parent()));
  }
  std::vector<Vector3S> goals;
  for (const auto& goal : goals_) goals.emplace_back(goal->position().x, goal->position().y, storedRotation(*goal));
  const int anim = firstAnim ? 1 : secondAnim ? 2 : lastAnim ? 3 : 0;
  const Map map(std::move(poleColors), std::move(poleParents), std::move(blocks), std::move(blockParents),
                std::move(goals), anim);
  if (mapStore)
    mapStore->SaveMap(map);
  else
    Log::info("No data folder: the map is not kept");
}

void MapGenerator::Load() {
  Log::info("Loading map...");
  // A missing store and a failed read both end up as no map.
  const std::optional<Map> map = mapStore ? mapStore->LoadMap() : std::nullopt;
  if (!map) {
    Log::warning("Failed to load map! Generating new map instead");
    Generate();
    return;
  }
  // Has to pass before rebuild(), which indexes the colour and group lists without checking their
  // lengths.
  if (const auto why = whyMapDoesNotFit(*map, polePositions)) {
    Log::warning("The saved map does not fit this scene (" + *why + ")! Generating new map instead");
    Generate();
    return;
  }
  rebuild(*map);
}

// Code 0 and unknown codes give no group, so the object stays unattached.
SceneObject* MapGenerator::groupOfCode(int code) const {
  if (code == 1) return first.get();
  if (code == 2) return second.get();
  if (code == 3) return third.get();
  return nullptr;
}

void MapGenerator::rebuild(const Map& map) {
  loadedMap_ = true;
  for (std::size_t i = 0; i < polePositions.size(); ++i) {
    const MapPoint p = polePositions[i];
    SceneObject& pole = scene().instantiate(poleTemplate, {p.x, p.y, 0.0f});
    const Vector3S c = map.GetColors()[i];
    if (engine::SpriteRenderer* sprite = spriteOf(pole)) sprite->color = {c.x, c.y, c.z, 1.0f};
    // The group comes from the record, so floorAxis and the goal overlap test are not needed here.
    if (SceneObject* group = groupOfCode(map.GetPoleParents()[i])) pole.setParent(group, true);
    poles_.push_back(pole);
  }
  for (std::size_t i = 0; i < map.GetBlocks().size(); ++i) {
    const Vector3S b = map.GetBlocks()[i];
    SceneObject& block = scene().instantiate(blockTemplate, {b.x, b.y, 0.0f}, b.z);
    if (SceneObject* group = groupOfCode(map.GetBlockParents()[i])) block.setParent(group, true);
    blocks_.push_back(block);
  }
  // Goals reach the goal creator in their saved order, the same order in which build() handed them
  // over.
  for (const Vector3S& g : map.GetGoals()) {
    SceneObject& goal = scene().instantiate(goalTemplate, {g.x, g.y, 0.0f}, g.z);
    if (goalCreator && goalCreator->SetGoal(goal)) goalCreator->CreateGoals();
    goals_.push_back(goal);
  }
  if (!mapController) return;
  // The numbers are those Save() wrote: 1 first, 2 second, 3 last. Anything else starts no
  // movement.
  switch (map.GetAnim()) {
    case 3: mapController->SetMoveLast(true); break;
    case 2: mapController->SetMoveSecond(true); break;
    case 1: mapController->SetMoveFirst(true); break;
    default: break;
  }
}

}  // namespace blobfall

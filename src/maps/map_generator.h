#pragma once
// The map generator of the procedural play scene. When the scene starts it reads the level,
// decides whether to replay the saved map, computes the candidate points between the
// authored poles, picks the pole colours, the map look and the level's rules, and hands the
// level to the score keeper and the spawner. On its first frame it reloads the saved map or
// builds a new one: poles on every authored position, four goals and a level-dependent number
// of tilted blocks on candidate points, corridors kept free in front of the goals, every pole
// and block sorted into one of three pole groups by height, one group chosen to move; a new
// map is saved at once so a restart replays it. A map whose goals would stand over each other's
// openings, or be shut off from the blobs' drop zone, is planned again before anything is built.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "maps/goal_room.h"
#include "maps/map_design.h"
#include "maps/map_look.h"
#include "maps/map_plan.h"
#include "maps/map_points.h"
#include "maps/map_reach.h"
#include "maps/map_record.h"
#include "maps/map_store.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class BlobCreator;
class GoalCreator2;
class MapController;
class ScoreKeeper;

class MapGenerator : public engine::Component {
 public:
  engine::Prefab poleTemplate, blockTemplate, goalTemplate;
  /// Where a freshly generated map's poles, goals and blocks are first placed.
  engine::Handle<engine::SceneObject> tilemap;
  /// The pole groups, named "First", "Second" and "Last" in the scene.
  engine::Handle<engine::SceneObject> first, second, third;
  engine::Handle<GoalCreator2> goalCreator;
  engine::Handle<MapController> mapController;
  engine::Handle<ScoreKeeper> scoreKeeper;
  engine::Handle<BlobCreator> blobCreator;
  /// The centres of all poles.
  std::vector<MapPoint> polePositions;
  /// Two row heights per entry (x and y): entry 0 those of group `third`, 1 of `second`,
  /// 2 of `first`.
  std::vector<engine::Vec2> floorAxis;
  bool shouldColorPoles = true;
  bool allowFlatBlocks = true;
  /// The pole palette.
  std::vector<engine::Color> colors;
  /// The room one goal takes; a map with two goals crowding each other is planned again.
  GoalRoom goalRoom;
  /// The blob every goal must stay within reach of; a map that would shut a goal off is
  /// planned again.
  MapReach::Settings reach;
  /// The map looks: backgrounds, effects, music player, tracks and credit label.
  MapLookSet looks;
  /// Where the map is kept for a restart; without one nothing is kept.
  std::unique_ptr<MapStore> mapStore;

  int level = 0;
  int blockAmount = 4;
  int mapReserveMoves = 3;

  /// Builds a complete new map (clearing a standing one first) and saves it.
  void Generate();
  /// Destroys the current map and resets the generation state.
  void Clear();
  /// Writes the standing map to the save file (nothing without a data folder).
  void Save();
  /// Rebuilds the saved map, or generates a new one when none fits this scene.
  void Load();

  void awake() override;
  void update() override;

  // Read by tests, the run summary and the benchmark.
  const std::vector<engine::Handle<engine::SceneObject>>& poles() const { return poles_; }
  const std::vector<engine::Handle<engine::SceneObject>>& goals() const { return goals_; }
  const std::vector<engine::Handle<engine::SceneObject>>& blocks() const { return blocks_; }
  const CandidatePoints& candidates() const { return candidates_; }
  const std::vector<MapPoint>& goalPositions() const { return goalPositions_; }
  const std::vector<MapPoint>& goalPaths() const { return goalPaths_; }
  const std::vector<float>& startPoleY() const { return startPoleY_; }
  engine::Color selectedColor1() const { return SelectedColor1; }
  engine::Color selectedColor2() const { return SelectedColor2; }
  /// The saved code of the moving group: 0 none, 1 first, 2 second, 3 last.
  int movingGroup() const;
  /// Whether the map standing came from the save file.
  bool loadedMap() const { return loadedMap_; }
  /// The rules the level gives a plan.
  PlanRules planRules() const { return {level, blockAmount, mapReserveMoves, allowFlatBlocks}; }
  /// The field the last generation checked its plans against (nothing before one ran).
  const MapReach* fieldReach() const { return fieldReach_ ? &*fieldReach_ : nullptr; }
  /// Whether a plan of the last generation passed the checks.
  bool designAccepted() const { return designAccepted_; }

 private:
  void SelectPalette();
  void SelectMap();
  void MapRules();
  void LevelController();
  void build(const MapPlan& plan);
  void AttachToFloors();
  void SetPoleMovement();
  bool floorAxisSet() const;
  engine::SceneObject* groupOfHeight(float h) const;
  engine::SceneObject* groupOfCode(int code) const;
  void rebuild(const Map& map);

  // Candidate points and their shuffled visiting order.
  CandidatePoints candidates_;
  engine::Rng rng = engine::Random::clockSeeded();
  std::vector<engine::Handle<engine::SceneObject>> poles_, goals_, blocks_;
  std::optional<MapReach> fieldReach_;
  bool designAccepted_ = false;
  std::vector<MapPoint> goalPositions_;
  std::vector<MapPoint> goalPaths_;
  std::vector<float> startPoleY_;
  engine::Color SelectedColor1{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Color SelectedColor2{0.0f, 0.0f, 0.0f, 0.0f};
  bool firstAnim = false;
  bool secondAnim = false;
  bool lastAnim = false;
  bool initGen = false;
  bool loadedMap_ = false;
};

}  // namespace blobfall

// The procedural map of a level-100 scene: generating and saving it, and the round trip of
// its file (written, read back and rebuilt into the scene), each against merely creating
// the same poles, blocks and goals from their templates. The counter `per_create` is that
// ratio: what the map's rules and its file cost beyond the objects themselves. Beside them,
// choosing a map where no plan's goals ever pass: every plan made, and the last one planned
// whole with each of its blocks checked.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <time.h>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_list.h"
#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "maps/map_design.h"
#include "maps/map_generator.h"
#include "scenes/field_templates.h"
#include "scenes/play_scene.h"
#include "scenes/procedural_scene.h"

namespace {

// Seconds of this thread's processor time: the file's wait for the disk is left out, so the
// ratios hold on a busy machine.
double cpuNow() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A level-100 procedural scene with its own preference store and data folder.
class MapScene {
 public:
  MapScene() : folder_(makeFolder()), prefs_(folder_ + "/prefs.sqlite3"), data_(folder_), engine_(scenes()) {
    engine::Random::seed(5);
    engine::Random::setFixedSeed(5);
    prefs_.setInt("currlv", 100);
    engine_.setPreferenceStore(&prefs_);
    engine_.setDataFolder(&data_);
    engine_.loadScene(1);
    engine_.frame(engine::Time::kFixedDeltaTime);
  }
  ~MapScene() {
    engine::Random::setFixedSeed(std::nullopt);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  engine::Scene& scene() { return *engine_.scene(); }
  /// A frame of the scene: destroyed objects go, and the physics world settles what was
  /// added and removed (it would otherwise keep every move for the next step).
  void frame() { engine_.frame(engine::Time::kFixedDeltaTime); }
  blobfall::MapGenerator& generator() { return *scene().findAll<blobfall::MapGenerator>().front(); }

  // Seconds spent creating, and then destroying, copies of the standing map's objects.
  double createSameObjects() {
    const double start = cpuNow();
    const blobfall::MapGenerator& map = generator();
    std::vector<engine::SceneObject*> made;
    for (const auto& pole : map.poles()) made.push_back(&scene().instantiate(pole_, pole->position()));
    for (const auto& block : map.blocks())
      made.push_back(&scene().instantiate(block_, block->position(), block->rotation()));
    for (const auto& goal : map.goals()) made.push_back(&scene().instantiate(goal_, goal->position(), goal->rotation()));
    for (engine::SceneObject* object : made) scene().destroy(*object);
    scene().flushDestroyed();
    return cpuNow() - start;
  }

 private:
  static std::string makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "blobfall-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  static engine::SceneList scenes() {
    engine::SceneList list;
    list.byIndex[1] = [](engine::Scene& scene) { blobfall::buildProceduralScene(scene, {}); };
    return list;
  }

  std::string folder_;
  engine::PreferenceStore prefs_;
  engine::DataFolder data_;
  engine::Engine engine_;
  engine::Prefab pole_ = blobfall::makePoleTemplate();
  engine::Prefab block_ = blobfall::makeBlockTemplate();
  engine::Prefab goal_ = blobfall::makeGoalTemplate(true);
};

// Times `work` in each iteration and, untimed beside it, creating the standing map's
// objects; `settle` first brings the scene back to a single map.
template <class Work, class Settle>
void measure(benchmark::State& state, MapScene& s, Work work, Settle settle) {
  double spent = 0.0;
  double create = 0.0;
  for (auto _ : state) {
    const double start = cpuNow();
    work();
    s.scene().flushDestroyed();
    spent += cpuNow() - start;
    state.PauseTiming();
    settle();
    s.frame();
    create += s.createSameObjects();
    s.frame();
    state.ResumeTiming();
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["per_create"] = create > 0.0 ? spent / create : 0.0;
  state.counters["work_cpu_us"] = benchmark::Counter(spent * 1e6 / iterations);
  state.counters["create_cpu_us"] = benchmark::Counter(create * 1e6 / iterations);
}

void BM_GenerateAndSaveLevel100(benchmark::State& state) {
  engine::Log::clearSinks();
  MapScene s;
  measure(state, s, [&s] { s.generator().Generate(); }, [] {});
}
BENCHMARK(BM_GenerateAndSaveLevel100)->Unit(benchmark::kMicrosecond);

void BM_MapFileRoundTrip(benchmark::State& state) {
  engine::Log::clearSinks();
  MapScene s;
  measure(
      state, s,
      [&s] {
        s.generator().Save();
        s.generator().Load();
      },
      // Loading adds a copy of the map: take it away again, as a new scene would start empty.
      [&s] {
        s.generator().Clear();
        s.generator().Load();
      });
}
BENCHMARK(BM_MapFileRoundTrip)->Unit(benchmark::kMicrosecond);

// A field where no plan can pass: blobs are let go outside the right wall, so every goal is
// shut off however the plan turns out. Each plan floods for its goals (no goal room ends one
// early) and fails; the last is planned whole, each block checked.
void BM_DesignWithNoPlanPassing(benchmark::State& state) {
  engine::Log::clearSinks();
  MapScene s;
  const blobfall::MapGenerator& map = s.generator();
  blobfall::MapReach::Settings unreachable = map.reach;
  unreachable.dropMinX = 7.5f;
  unreachable.dropMaxX = 7.9f;
  const blobfall::MapReach reach(s.scene(), unreachable, map.goalTemplate, map.blockTemplate);
  blobfall::PlanRules rules = map.planRules();
  rules.blockAmount = 49;
  rules.mapReserveMoves = 6;
  engine::Rng rng(11);
  int tries = 0;
  for (auto _ : state) {
    blobfall::CandidatePoints points = map.candidates();
    const blobfall::MapDesign design = blobfall::designMap(points, map.polePositions, rules, {}, reach, rng);
    tries = design.tries;
    benchmark::DoNotOptimize(design.plan.blocks.size());
  }
  state.counters["tries"] = tries;
}
BENCHMARK(BM_DesignWithNoPlanPassing)->Unit(benchmark::kMicrosecond);

}  // namespace

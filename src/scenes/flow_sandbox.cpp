/*
 * Registers sandboxes that jump straight to a state late in a level. Each one builds a full play
 * scene, finds its running components and leaves a delayed call that changes their values and then
 * triggers the pause, the end or the continue offer through the game's own methods.
 */
#include "scenes/flow_sandbox.h"

#include <vector>

#include "bonus/glurbo_creator.h"
#include "engine/core/scene.h"
#include "engine/core/scene_list.h"
#include "play/blob_creator.h"
#include "play/score_keeper.h"
#include "play/star_manager.h"
#include "progress/pause_menu.h"
#include "scenes/play_scene.h"
#include "scenes/timed_call.h"

namespace blobfall {
namespace {

enum class Showcase { Won, Lost, Paused, OutOfBlobs, Bonus };

// The results a showcase level ends with.
void finish(BlobCreator& creator, ScoreKeeper& keeper, bool won) {
  // A loss puts in half the quota: with 10 needed, 5 are in. Count, score and stars must be set
  // before EndGame, which closes the level on them.
  keeper.BallsPut = won ? keeper.BallsNeeded : keeper.BallsNeeded / 2;
  keeper.setScore(won ? 480 : 70);
  if (won) {
    StarManager& stars = *keeper.starManager;
    stars.ActivateStar1();
    stars.ActivateStar2();
    stars.ActivateStar3();
  }
  creator.EndGame();
}

// The supply runs out with the field empty and the quota not met: the continue offer shows.
void runOutOfBlobs(BlobCreator& creator) {
  // The supply is emptied before the blobs go. The loop walks a copy of the list, since destroying
  // a blob may change the original.
  creator.BallsLeft = 0;
  // A blob a goal took this frame is still listed, its handle empty.
  for (const auto& blob : std::vector(creator.spawns()))
    if (blob) creator.destroySpecific(*blob);
}

void buildShowcase(engine::Scene& scene, const PlaySceneOptions& options, Showcase showcase) {
  // Must come first: the searches below take front() without a check, so the scene has to hold
  // these components by then.
  buildPlayScene(scene, options);
  BlobCreator* creator = scene.findAll<BlobCreator>().front();
  ScoreKeeper* keeper = scene.findAll<ScoreKeeper>().front();
  auto& call = scene.createObject("Showcase").addComponent<TimedCall>();
  call.delay = 0.5f;
  if (showcase == Showcase::Paused) {
    PauseMenu* menu = scene.findAll<PauseMenu>().front();
    call.call = [menu] { menu->Pause(); };
  } else if (showcase == Showcase::OutOfBlobs) {
    // Late enough for the continue video to have loaded.
    call.delay = 2.0f;
    call.call = [creator] { runOutOfBlobs(*creator); };
  } else if (showcase == Showcase::Bonus) {
    GlurboCreator* glurbos = scene.findAll<GlurboCreator>().front();
    call.call = [creator, keeper, glurbos] {
      for (int i = 0; i < glurbos->GetMaxAllowed(); ++i) glurbos->AddCollected();
      finish(*creator, *keeper, true);
    };
  } else {
    const bool won = showcase == Showcase::Won;
    call.call = [creator, keeper, won] { finish(*creator, *keeper, won); };
  }
}

}  // namespace

void addFlowSandboxes(engine::SceneList& list, std::function<PlaySceneOptions()> options) {
  const std::pair<const char*, Showcase> showcases[] = {
      {"endscreen", Showcase::Won},
      {"endscreen-lost", Showcase::Lost},
      {"pause", Showcase::Paused},
      {"continue", Showcase::OutOfBlobs},
      {"bonus", Showcase::Bonus}};
  for (const auto& entry : showcases) {
    // Copied into a local because the builder runs long after this array is gone. options() is
    // called inside it, so each opening gets fresh options.
    const Showcase showcase = entry.second;
    list.sandboxes[entry.first] = [options, showcase](engine::Scene& scene) { buildShowcase(scene, options(), showcase); };
  }
}

}  // namespace blobfall

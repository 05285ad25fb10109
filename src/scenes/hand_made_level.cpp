/*
 * Turns a level read from its file into a playable scene, or into an error screen when the reading
 * failed. The scene's build index picks the file. For a good level the play rig is built first,
 * because the goals' handles are stored in its goal creator and the file's numbers in its
 * components; the look and the title banner follow. The level's values are used as they are, so it
 * must be one that has passed the reader's checks.
 */
#include "scenes/hand_made_level.h"

#include <array>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "play/blob_creator.h"
#include "play/goal_creator2.h"
#include "play/score_keeper.h"
#include "presentation/banner_queue.h"
#include "presentation/map_looks.h"
#include "progress/game_over_manager.h"
#include "progress/level_script.h"
#include "scenes/authored_field.h"
#include "scenes/field_templates.h"
#include "scenes/level_file.h"
#include "scenes/timed_call.h"
#include "scenes/ui_factory.h"

namespace blobfall {
namespace {

constexpr engine::Color kLabelInk{0.85f, 0.88f, 1.0f, 0.9f};
constexpr std::size_t kErrorLineLength = 46;
constexpr float kTitleSeconds = 2.5f;

// Poles and blocks take a tint that stands out from each look's background.
struct PieceTint {
  engine::Color pole;
  engine::Color block;
};
constexpr std::array<PieceTint, kMapLookCount> kPieceTints{{
    {engine::Color::rgba8(170, 225, 245), engine::Color::rgba8(140, 160, 220)},  // space
    {engine::Color::rgba8(245, 235, 185), engine::Color::rgba8(200, 205, 235)},  // snow
    {engine::Color::rgba8(250, 215, 160), engine::Color::rgba8(235, 160, 120)},  // lava
    {engine::Color::rgba8(190, 245, 215), engine::Color::rgba8(150, 205, 235)},  // aurora
}};

// A piece without a sprite renderer keeps its looks.
void tint(engine::SceneObject& piece, engine::Color colour) {
  if (auto* sprite = piece.getComponent<engine::SpriteRenderer>()) sprite->color = colour;
}

void placeField(engine::Scene& scene, const PlayRig& rig, const LevelFile& level) {
  addSideWalls(scene);
  // The look indexes the table directly, so it must be 0 to 3; readRules refuses a file with
  // another value.
  const PieceTint& colours = kPieceTints[static_cast<std::size_t>(level.look)];
  const engine::Prefab pole = makePoleTemplate();
  for (engine::Vec2 p : level.poles) tint(scene.instantiate(pole, {p.x, p.y, 0.0f}), colours.pole);
  const engine::Prefab block = makeBlockTemplate();
  for (const LevelPiece& b : level.blocks)
    tint(scene.instantiate(block, {b.position.x, b.position.y, 0.0f}, b.rotation), colours.block);
  const engine::Prefab goal = makeGoalTemplate(rig.showMarks);
  // The file's order is the slot order: goals[0] fills goal_1 and goals[3] fills goal_4.
  engine::Handle<engine::SceneObject>* slots[] = {&rig.goalCreator->goal_1, &rig.goalCreator->goal_2,
                                                  &rig.goalCreator->goal_3, &rig.goalCreator->goal_4};
  for (std::size_t i = 0; i < level.goals.size(); ++i) {
    const LevelPiece& g = level.goals[i];
    *slots[i] = scene.instantiate(goal, {g.position.x, g.position.y, 0.0f}, g.rotation);
  }
}

// The level's title, "Level N" over the level's name, is the first banner of the level: it
// has its turn in the banners' place when the level starts.
void addLevelTitle(engine::Scene& scene, const LevelFile& level, BannerQueue& banners) {
  UiFactory ui(scene);
  engine::SceneObject& title = ui.group("LevelTitle", nullptr, {{0.5f, 0.0f}, {0.0f, PlayHud::kBannerY}, {900.0f, 150.0f}});
  ui.text("LevelLabel", &title, {{0.5f, 0.0f}, {0.0f, 45.0f}, {900.0f, 90.0f}}, "", 80.0f, kLabelInk, true)
      .object()
      .addComponent<LevelScript>();
  if (!level.name.empty())
    ui.text("LevelName", &title, {{0.5f, 0.0f}, {0.0f, 118.0f}, {900.0f, 50.0f}}, level.name, 40.0f,
            {kLabelInk.r, kLabelInk.g, kLabelInk.b, 0.75f});
  // Queuing the group instead of its texts makes number and name one banner, with 2.5 seconds for
  // both.
  banners.add(title, kTitleSeconds);
}

// Breaks the message at spaces so that it fits across the screen.
std::string wrap(const std::string& text) {
  std::string out;
  std::size_t lineStart = 0;
  std::size_t lastSpace = std::string::npos;
  for (char c : text) {
    // Taken before the character is appended, so this is the index the space gets in `out`.
    if (c == ' ') lastSpace = out.size();
    out += c;
    // Lengths count bytes. A space arriving as byte 47 of a line becomes the break itself and
    // leaves 46 before it; a letter arriving there sends the break back to the last space. A word
    // longer than the limit has no space to go back to, so it stays whole and the line breaks at
    // the first space after it.
    if (out.size() - lineStart > kErrorLineLength && lastSpace != std::string::npos && lastSpace > lineStart) {
      out[lastSpace] = '\n';
      lineStart = lastSpace + 1;
      lastSpace = std::string::npos;
    }
  }
  return out;
}

constexpr float kErrorShownSeconds = 8.0f;

void showLoadError(engine::Scene& scene, const std::string& error) {
  engine::Log::error("Level " + std::to_string(scene.buildIndex()) + " cannot be played: " + error);
  // No rig is built on this path, so the error screen needs a camera of its own.
  engine::SceneObject& cameraObject = scene.createObject("Main Camera");
  cameraObject.setPosition({0.0f, 0.0f, -10.0f});
  cameraObject.addComponent<engine::Camera>().background = {0.09f, 0.1f, 0.19f, 1.0f};
  UiFactory ui(scene);
  ui.text("LoadErrorTitle", nullptr, {{0.5f, 0.5f}, {0.0f, -260.0f}, {1000.0f, 100.0f}}, "This level cannot be played",
          64.0f, {1.0f, 0.55f, 0.5f, 1.0f}, true);
  ui.text("LoadError", nullptr, {{0.5f, 0.5f}, {0.0f, 60.0f}, {1000.0f, 500.0f}}, wrap(error), 36.0f, kLabelInk);
  engine::SceneLoader* loader = scene.context().loader;
  // Without a loader or a scene 0 there is nowhere to go: the message stays up, with neither
  // button nor timer.
  if (!loader || !loader->hasScene(0)) return;
  // The player gets to read what is wrong before the game goes back to the menu.
  auto backToMenu = [loader] { loader->loadScene(0); };
  ui.button("MenuButton", nullptr, {{0.5f, 0.5f}, {0.0f, 480.0f}, {560.0f, 150.0f}}, "Back to menu",
            {0.3f, 0.55f, 0.95f, 1.0f}, backToMenu);
  auto& later = scene.createObject("BackToMenu").addComponent<TimedCall>();
  later.delay = kErrorShownSeconds;
  later.call = backToMenu;
}

}  // namespace

void buildLevelScene(engine::Scene& scene, const PlaySceneOptions& options, const LevelFile& level) {
  const PlayRig rig = buildPlayRig(scene, options);
  placeField(scene, rig, level);
  rig.blobCreator->BallsLeft = level.supply;
  rig.scoreKeeper->BallsNeeded = level.quota;
  rig.scoreKeeper->star1Score = level.starScores[0];
  rig.scoreKeeper->star2Score = level.starScores[1];
  rig.scoreKeeper->star3Score = level.starScores[2];
  const MapLookSet looks = buildMapLooks(scene);
  showMapLook(looks, level.look);
  // The music comes with the looks, so the game over manager can be given it only once they are
  // built.
  rig.gameOver->MainMusic = *looks.mainMusic;
  addLevelTitle(scene, level, *rig.hud.banners);
}

void buildHandMadeLevel(engine::Scene& scene, const PlaySceneOptions& options, const std::filesystem::path& folder) {
  // An empty path is what findLevelFolder returns when it finds nothing. It becomes the same kind
  // of result as a broken file, so both end on the error screen.
  const LevelFileResult read =
      folder.empty() ? LevelFileResult{std::nullopt, "the folder of level files (data/levels) was not found"}
                     : readLevelFile(levelFilePath(folder, scene.buildIndex()));
  if (!read.level) return showLoadError(scene, read.error);
  buildLevelScene(scene, options, *read.level);
}

}  // namespace blobfall

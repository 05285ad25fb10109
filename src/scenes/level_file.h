#pragma once
// A hand-made level as its file describes it: the poles, blocks and goals of the field, the
// supply, the quota, the star scores and the look. Reading checks every field, so a broken
// file is refused with a message that names the file and the field instead of half a level.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "play/blob_types.h"

namespace blobfall {

/// A block or a goal: where it stands and how far it is turned, in degrees.
struct LevelPiece {
  engine::Vec2 position{};
  float rotation = 0.0f;
};

struct LevelFile {
  /// Shown under the level's number; may be empty.
  std::string name;
  std::vector<engine::Vec2> poles;
  std::vector<LevelPiece> blocks;
  /// In slot order: the goals of blob types 0 to 3 (blue, yellow, green, red).
  std::array<LevelPiece, kBlobTypeCount> goals{};
  /// Blobs to drop, at least 1.
  int supply = 1;
  /// Correct deliveries that win the level, 1 up to the supply.
  int quota = 1;
  /// Score thresholds of the three stars, rising.
  std::array<int, 3> starScores{};
  /// The map look, 0 to 3.
  int look = 0;
};

/// A level read from a file, or why it was refused.
struct LevelFileResult {
  std::optional<LevelFile> level;
  /// "<file>: <field>: <problem>", the field and the problem cut to a short excerpt of the
  /// file's text when long; empty when `level` is set.
  std::string error;
};

/// Where the pieces of a level may stand. Poles and blocks keep clear of the drop zone above
/// them; goals keep their whole bucket between the walls and may tilt only so far that a
/// falling blob still lands inside.
inline constexpr float kPieceHighestY = 5.5f;
inline constexpr float kPieceLowestY = -7.0f;
inline constexpr float kGoalHighestY = 3.0f;
inline constexpr float kGoalMaxTilt = 30.0f;

/// Checks and reads the text of a level file; `file` names it in the error.
LevelFileResult parseLevelFile(const std::string& text, const std::string& file);
/// Reads and checks the level file at `path`.
LevelFileResult readLevelFile(const std::filesystem::path& path);

/// The file of level `level` in `folder`: "level_07.json" for level 7.
std::filesystem::path levelFilePath(const std::filesystem::path& folder, int level);

/// The folder the game reads its level files from: "data/levels" beside the executable when
/// that exists (an installed copy), else the source tree's "data/levels" the build was made
/// from. Empty when neither exists.
std::filesystem::path findLevelFolder();

}  // namespace blobfall

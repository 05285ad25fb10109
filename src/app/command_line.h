#pragma once
// The program's command line: what a run is asked to do, parsed and checked up front so a
// mistake ends the run with a clear message before anything starts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer_choice.h"

namespace blobfall {

/// Which scene a run starts in: a build index, or a sandbox by name.
struct SceneChoice {
  int index = 1;
  /// Non-empty: the sandbox of this name instead of the index.
  std::string sandbox;
};

/// A size in pixels (window units for a window).
struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

/// The most blobs `--blobs` takes: the largest count whose whole frame a Release build runs
/// within 16 ms in a crowded moment (bench/frame_bench.cpp, `BM_CrowdFrameByBlobs`: 40 and 44
/// blobs 10 ms, 52 blobs 26 ms; 48 blobs measured only a light moment, 4.5 ms).
inline constexpr int kMostCrowdBlobs = 44;

/// Everything the command line can set.
struct CommandLine {
  bool headless = false;
  /// Frames to run before the summary is printed and the program ends.
  std::optional<long long> frames;
  /// Every frame's time step, seconds (also for real-time animations).
  std::optional<float> fixedDt;
  std::optional<std::uint64_t> seed;
  /// The scene asked for by `--scene` (none: see `startingScene`).
  std::optional<SceneChoice> scene;
  /// Start in the menu, as a player does.
  bool fromMenu = false;
  std::optional<std::string> dataDir;
  std::optional<std::string> screenshot;
  /// The window's size, or the drawn size of a headless screenshot.
  std::optional<PixelSize> window;
  bool autoplay = false;
  /// With `autoplay`: the bot plays at a person's pace (`--autoplay-human` sets both).
  bool autoplayHuman = false;
  /// The window's renderer (`--renderer`); screenshots are drawn in software unless it
  /// names the GPU.
  engine::RendererChoice renderer = engine::RendererChoice::Auto;
  /// Stored under "currlv" in the preference store before the first scene starts.
  std::optional<int> level;
  /// With `autoplay`: play this many levels through the menu and end screens, then end.
  std::optional<int> playLevels;
  /// Blobs the crowded sandbox keeps in play (`--blobs`, 1 to `kMostCrowdBlobs`).
  int crowdBlobs = 7;
  /// The date service's whole URL, path included; wins over the settings file's.
  std::optional<std::string> dateService;
  /// How the ad network fills (`--ads`): "always", "never" or "random"; wins over the settings file's.
  std::optional<std::string> ads;
  bool help = false;
  bool version = false;
  bool verbose = false;
};

/// A parsed command line, or the reason it was refused.
struct ParsedCommandLine {
  CommandLine options;
  /// Empty when the command line is good.
  std::string error;
};

/// Sides `--window` accepts, pixels.
inline constexpr int kSmallestWindowSide = 16;
inline constexpr int kLargestWindowSide = 8192;

/// What the program's exit code tells; the usage text lists them.
enum ExitCode : int {
  kExitSuccess = 0,
  kExitFailure = 1,  // a failure at run time
  kExitBadArguments = 2,
  kExitLevelsUnplayed = 3,  // `--play-levels` ran out of frames before its levels were played
  kExitAlreadyRunning = 4,  // another copy of the game runs with the same data folder
  kExitProgressNotSaved = 5,  // the store could not save the run's progress before the end
};

/// The level numbers `--level` accepts.
inline constexpr int kLowestLevelOption = 1;
inline constexpr int kHighestLevelOption = 100000;

/// Frames a screenshot run draws when `--frames` is not given.
inline constexpr long long kDefaultScreenshotFrames = 240;

/// Parses the arguments after the program name.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);
/// The usage text printed by `--help` and after an error; `sandboxes` are the names
/// `--scene sandbox:NAME` takes, listed after the options when given.
std::string usageText(const std::vector<std::string>& sandboxes = {});
/// The line printed by `--version`.
std::string versionText();

}  // namespace blobfall

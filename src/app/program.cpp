#include "app/program.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_services.h"
#include "app/app_settings.h"
#include "app/command_line.h"
#include "app/headless_loop.h"
#include "app/last_save.h"
#include "app/platform_choice.h"
#include "app/scene_start.h"
#include "app/window_loop.h"
#include "bots/play_bots.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/store/data_folder_lock.h"
#include "scenes/scene_catalog.h"

namespace blobfall {
namespace {

// The folder for saves, settings and the log: the one asked for, else the user's own.
std::optional<std::filesystem::path> openDataFolder(const CommandLine& options) {
  if (options.dataDir) {
    std::error_code error;
    std::filesystem::create_directories(*options.dataDir, error);
    // A folder that already exists is no error. The second test catches a path that is there but
    // is not a folder.
    if (error || !std::filesystem::is_directory(*options.dataDir)) {
      std::fprintf(stderr, "blobfall: cannot create data folder %s: %s\n", options.dataDir->c_str(),
                   error.message().c_str());
      return std::nullopt;
    }
    return std::filesystem::path(*options.dataDir);
  }
  // SDL creates this folder when needed and hands over a buffer the caller must free, hence the
  // copy into a path before SDL_free.
  char* pref = SDL_GetPrefPath("Blobfall", "blobfall");
  if (!pref) {
    std::fprintf(stderr, "blobfall: no user data folder: %s\n", SDL_GetError());
    return std::nullopt;
  }
  std::filesystem::path folder(pref);
  SDL_free(pref);
  return folder;
}

// Said on stderr always, and in a message box when the game would have had a window.
int alreadyRunning(const std::filesystem::path& data, bool windowed) {
  const std::string message = "the game is already running with the data folder " + data.string();
  std::fprintf(stderr, "blobfall: %s\n", message.c_str());
  if (windowed) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Blobfall", ("Blobfall: " + message).c_str(), nullptr);
  return kExitAlreadyRunning;
}

int usageError(const std::string& message) {
  std::fprintf(stderr, "blobfall: %s\n\n%s", message.c_str(), usageText().c_str());
  return kExitBadArguments;
}

}  // namespace

int runProgram(int argc, char** argv) {
  const ParsedCommandLine parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) return usageError(parsed.error);
  const CommandLine& options = parsed.options;
  if (options.help) {
    std::vector<std::string> sandboxes;
    for (const auto& entry : buildSceneList(RunOptions{}).sandboxes) sandboxes.push_back(entry.first);
    std::printf("%s", usageText(sandboxes).c_str());
    return kExitSuccess;
  }
  if (options.version) {
    std::printf("%s\n", versionText().c_str());
    return kExitSuccess;
  }
  if (options.seed) {
    engine::Random::seed(*options.seed);
    engine::Random::setFixedSeed(*options.seed);
  }
  // The run's services join the options once the data folder is open; the list reads them
  // as it builds each scene.
  const auto run = std::make_shared<RunOptions>(RunOptions{
      .bots = options.autoplay ? playBots(options.autoplayHuman) : nullptr, .crowdBlobs = options.crowdBlobs});
  engine::SceneList scenes = buildSceneListReading(run);
  if (const std::string error = sceneChoiceError(scenes, startingScene(scenes, options)); !error.empty()) return usageError(error);

  const std::optional<std::filesystem::path> data = openDataFolder(options);
  if (!data) return kExitFailure;
  const bool headless = options.headless || !hasDisplay();
  // Two copies of the game on one folder would each rewrite what the other just saved.
  const engine::DataFolderLock folderLock(data->string());
  if (folderLock.state() == engine::DataFolderLock::State::HeldElsewhere) return alreadyRunning(*data, !headless);
  // The terminal shows the start line, warnings and errors; the log file keeps every line.
  const std::string startLine = versionText() + (headless ? ", headless" : ", windowed") + ", data in " + data->string();
  if (!options.verbose) std::fprintf(stderr, "%s\n", startLine.c_str());
  engine::Log::addStderrSink(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  const std::string logPath = (*data / "blobfall.log").string();
  if (!engine::Log::addFileSink(logPath))
    engine::Log::warning("cannot write the log file " + logPath + " (it cannot be opened or is not a regular file)");
  engine::Log::info(startLine);
  if (folderLock.state() == engine::DataFolderLock::State::Unavailable)
    engine::Log::warning("the data folder is not locked against a second copy of the game: " + folderLock.reason());
  AppSettings settings = AppSettings::read(*data / "settings.json");
  if (options.dateService) settings.dateServiceUrl = *options.dateService;
  if (options.ads) settings.adFill = *options.ads;
  // Seeded runs repeat their ads too: the network draws its load times and fills from the seed.
  engine::LocalAdNetworkDef ads;
  ads.seed = options.seed ? *options.seed : std::random_device{}();
  int code = kExitSuccess;
  {
    AppServices services(data->string(), std::move(settings), ads);
    // Headless runs and tests keep the recording opener: they never start a program.
    if (!headless) services.urlOpener = systemUrlOpener();
    run->timeManager = &services.timeManager;
    run->ads = services.adUnits();
    run->social = services.socialLinks();
    code = headless ? runHeadless(options, std::move(scenes), services)
                    : runWindowed(options, std::move(scenes), services);
    code = finishSaving(services.prefs, !headless, code);
  }
  // Only now that the services are gone: what they say as they end must still be heard.
  engine::Log::clearSinks();
  return code;
}

}  // namespace blobfall

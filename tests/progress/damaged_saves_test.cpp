// The game started on a damaged data folder: whatever is wrong with a save file or with the
// preference database, the game starts, plays, says what it found, ends normally and keeps
// the damaged data where support can still find it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "engine/store/temp_folder.h"
#include "progress/damaged_saves.h"
#include "support/child_process.h"

namespace {

using blobfall::SaveSystem;
using blobfall::testing::Bytes;
using blobfall::testing::DamagedSave;
using blobfall::testing::TempFolder;
using testing_support::ChildProcess;

constexpr std::string_view kPrefsFile = "/prefs.sqlite3";

struct GameRun {
  const char* name;
  std::vector<std::string> args;
  int frames;
};

void PrintTo(const GameRun& run, std::ostream* out) { *out << run.name; }

const std::vector<GameRun> kRuns = {
    {"play", {"--headless", "--scene", "1", "--autoplay", "--frames", "600", "--fixed-dt", "0.0166667"}, 600},
    {"menu", {"--headless", "--frames", "300", "--fixed-dt", "0.0166667"}, 300},
};

std::vector<DamagedSave> damagedFiles() {
  std::vector<DamagedSave> cases = blobfall::testing::damagedSaves();
  const std::string text = "These are the player's preferences, honest. " + std::string(4096, '~');
  cases.push_back({kPrefsFile, "not_a_database", Bytes(text.begin(), text.end())});
  return cases;
}

std::string asText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// Whether `bytes` is a file the game could have written in place of `file`.
bool isSound(std::string_view file, const Bytes& bytes) {
  if (file == SaveSystem::kLevelsFile) return blobfall::readLevels(bytes).has_value();
  if (file == SaveSystem::kItemsFile) return blobfall::readStrings(bytes).has_value();
  return blobfall::readMap(bytes) || bytes == blobfall::writeClearedMap();
}

class DamagedSaves : public ::testing::TestWithParam<std::tuple<DamagedSave, GameRun>> {
 protected:
  void SetUp() override {
    const DamagedSave& damaged = std::get<0>(GetParam());
    if (damaged.file != kPrefsFile) {
      // Level 3 reloads the saved map, so the play scene reads every save file there is.
      engine::PreferenceStore prefs(data.path(kPrefsFile));
      prefs.setInt("currlv", 3);
      prefs.setInt("ShouldLoadMap", 1);
    }
    folder.put(damaged.file.substr(1), asText(damaged.bytes));
  }

  /// The files the damaged file was moved to.
  std::vector<std::string> asides() const {
    std::vector<std::string> found;
    const std::string prefix = std::string(std::get<0>(GetParam()).file.substr(1)) + ".damaged-";
    for (const std::string& entry : folder.entries())
      if (entry.starts_with(prefix) && !entry.ends_with("-wal") && !entry.ends_with("-shm")) found.push_back(entry);
    return found;
  }

  TempFolder folder;
  TempFolder outside;
  engine::DataFolder data{folder.path};
};

// When the game read the map it must have fallen back to generating, saying why.
void expectMapRules(const DamagedSave& damaged, const std::string& log, const std::string& mapPath) {
  if (log.find("Loading map...") == std::string::npos) return;
  EXPECT_NE(log.find("warning: Failed to load map! Generating new map instead"), std::string::npos) << log;
  const std::string why = damaged.damage == "wrong_root" ? "Successfully loaded map!"
                          : damaged.bytes.empty()        ? "warning: No Map saved yet!"
                                                         : "warning: The map file " + mapPath + " is damaged";
  EXPECT_NE(log.find(why), std::string::npos) << log;
}

TEST_P(DamagedSaves, TheGameStartsSaysWhatItFoundAndKeepsTheData) {
  const DamagedSave& damaged = std::get<0>(GetParam());
  const auto& run = std::get<1>(GetParam());
  std::vector<std::string> args = run.args;
  args.insert(args.end(), {"--data-dir", folder.path});
  std::string out;
  int status = 0;
  {
    ChildProcess game(BLOBFALL_BINARY, args, outside.file("stderr.txt"));
    ASSERT_TRUE(game.started());
    const auto limit = ChildProcess::Clock::now() + std::chrono::seconds(120);
    while (game.readUntil(limit, out) && ChildProcess::Clock::now() < limit) {
    }
    game.kill();
    status = game.wait();
  }
  const std::string log = folder.get("blobfall.log");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "status " << status << "\n" << outside.get("stderr.txt");
  while (!out.empty() && out.back() == '\n') out.pop_back();
  const nlohmann::json summary = nlohmann::json::parse(out.substr(out.rfind('\n') + 1), nullptr, false);
  ASSERT_TRUE(summary.is_object()) << out;
  EXPECT_EQ(summary.value("frames", -1), run.frames);

  const Bytes now = [&] {
    const auto bytes = engine::readFile(data.path(damaged.file));
    return bytes ? *bytes : Bytes{};
  }();
  const bool untouched = data.exists(damaged.file) && now == damaged.bytes;
  const std::vector<std::string> kept = asides();
  ASSERT_LE(kept.size(), 1u);
  for (const std::string& aside : kept) {
    EXPECT_EQ(folder.get(aside), asText(damaged.bytes)) << aside;
    EXPECT_NE(log.find("kept as " + folder.file(aside)), std::string::npos) << log;
  }

  if (damaged.file == kPrefsFile) {
    ASSERT_EQ(kept.size(), 1u) << "a preference file that is no database is kept aside\n" << log;
    EXPECT_NE(log.find("warning: preference store " + data.path(kPrefsFile) + " is damaged"), std::string::npos);
    engine::LogCapture reopening;
    EXPECT_TRUE(engine::PreferenceStore(data.path(kPrefsFile)).isPersistent());
    EXPECT_TRUE(reopening.lines().empty()) << "the new preference store is a sound database";
    return;
  }
  // The game may leave a damaged file alone or mend it; it never loses the player's data and
  // never writes a file it could not read back. Only a map is regenerated in place.
  EXPECT_TRUE(untouched || !data.exists(damaged.file) || isSound(damaged.file, now)) << "a new file does not read";
  const bool replaceable = damaged.file == SaveSystem::kMapFile ||
                           (damaged.file == SaveSystem::kItemsFile && damaged.bytes.empty());
  EXPECT_TRUE(untouched || kept.size() == 1 || replaceable) << "the damaged file is gone\n" << log;
  if (damaged.file == SaveSystem::kLevelsFile && !untouched) {
    EXPECT_NE(log.find("File exists but was empty, something went wrong!"), std::string::npos) << log;
  }
  if (damaged.file == SaveSystem::kMapFile) expectMapRules(damaged, log, data.path(damaged.file));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSaves,
                         ::testing::Combine(::testing::ValuesIn(damagedFiles()), ::testing::ValuesIn(kRuns)),
                         [](const auto& param) {
                           return std::get<0>(param.param).name() + "_" + std::get<1>(param.param).name;
                         });

}  // namespace

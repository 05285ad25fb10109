// Progress under crashes: a writer process keeps saving coins, level records and items as the
// game does and is killed at random moments, hundreds of times. After every kill each file
// must read, every acknowledged write must be there, and nothing may be half-written: at most
// the one write in flight at the kill may show up without its acknowledgement.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "engine/store/temp_folder.h"
#include "meta/item_purchase.h"
#include "progress/level_record.h"
#include "play/preference_keys.h"
#include "progress/save_system.h"
#include "support/child_process.h"
#include "support/kill_prices.h"
#include "support/kill_rounds.h"

namespace {

using blobfall::SaveSystem;
using blobfall::testing::TempFolder;
using testing_support::ChildProcess;

const int kKills = testing_support::killRounds(300);
const int kPurchaseKills = testing_support::killRounds(240);
// Every fourth writer is killed within this long of being started, often before it has
// opened the store; the others this long after their first acknowledged write, mostly in the
// middle of one. Timing from the first write keeps the test writing on a loaded machine.
constexpr int kLongestLifeMicros = 10000;
constexpr auto kStartupLimit = std::chrono::seconds(30);

struct Counts {
  int coins = 0;
  int levels = 0;
  int items = 0;
  int total() const { return coins + levels + items; }
};

struct Tally {
  int kills = 0;
  int acknowledged = 0;
  int checks = 0;
  int unacknowledgedOnDisk = 0;
};

// Takes the complete "C n" / "L n" / "I n" lines off the front of `text` into `acked`.
std::string takeAcknowledgements(std::string& text, Counts& acked, Tally& tally) {
  std::size_t end;
  while ((end = text.find('\n')) != std::string::npos) {
    std::istringstream line(text.substr(0, end));
    text.erase(0, end + 1);
    char what = 0;
    int number = 0;
    if (!(line >> what >> number)) return "unreadable acknowledgement";
    int& count = what == 'C' ? acked.coins : what == 'L' ? acked.levels : acked.items;
    if (number != count + 1) return std::string("acknowledgement out of order: ") + what + " " + std::to_string(number);
    count = number;
    ++tally.acknowledged;
  }
  return {};
}

// Counts each check and collects what failed.
struct Checker {
  Tally& tally;
  std::string problems;

  void expect(bool ok, const std::string& what) {
    ++tally.checks;
    if (!ok) problems += what + "; ";
  }
};

// What the folder holds, read back as the game reads it after a restart.
Counts readBack(const TempFolder& folder, Checker& checker) {
  const engine::DataFolder data(folder.path);
  Counts found;
  for (const std::string& name : folder.entries())
    checker.expect(name.find(".damaged-") == std::string::npos, "a file was found damaged: " + name);
  engine::LogCapture log;
  {
    const engine::PreferenceStore prefs(data.path("prefs.sqlite3"));
    found.coins = prefs.getInt("TotalScore");
    checker.expect(prefs.isPersistent(), "the preference store cannot be opened");
  }
  const auto levels = SaveSystem(data).LoadLevels();
  checker.expect(levels.has_value(), "the levels file does not read");
  found.levels = levels ? static_cast<int>(levels->size()) : 0;
  for (int i = 0; i < found.levels; ++i) {
    const blobfall::Level& record = (*levels)[static_cast<std::size_t>(i)];
    checker.expect(record == blobfall::Level(i + 1, true), "level record " + std::to_string(i + 1) + " is wrong");
  }
  const auto bytes = engine::readFile(data.path(SaveSystem::kItemsFile));
  const auto names = bytes ? blobfall::readStrings(*bytes) : std::nullopt;
  checker.expect(names || !data.exists(SaveSystem::kItemsFile), "the items file does not read");
  found.items = names ? static_cast<int>(names->size()) : 0;
  for (int i = 0; i < found.items; ++i) {
    const std::string& name = (*names)[static_cast<std::size_t>(i)];
    checker.expect(name == "item-" + std::to_string(i + 1), "item " + std::to_string(i + 1) + " is " + name);
  }
  for (const engine::LogLine& line : log.lines())
    checker.expect(line.level == engine::LogLevel::Info, "reading logged: " + line.text);
  return found;
}

// Every acknowledged write is on disk, and at most the one in flight beyond them.
void compare(const Counts& acked, const Counts& found, Checker& checker) {
  const auto within = [&](const char* what, int a, int f) {
    checker.expect(f >= a && f <= a + 1,
                   std::string(what) + " on disk " + std::to_string(f) + ", acknowledged " + std::to_string(a));
  };
  within("coins", acked.coins, found.coins);
  within("levels", acked.levels, found.levels);
  within("items", acked.items, found.items);
  checker.expect(found.total() - acked.total() <= 1, "more than one write beyond the acknowledged ones");
  checker.tally.unacknowledgedOnDisk += found.total() - acked.total();
}

unsigned killSeed() { return testing_support::killSeed(20240611u); }

// Starts the writer with `args`, kills it `micros` after its start (`fromStart`) or after its
// first acknowledged write, and hands back everything it wrote.
void runAndKill(const std::vector<std::string>& args, bool fromStart, int micros, TempFolder& logs,
                std::string& text) {
  ChildProcess writer(BLOBFALL_SAVE_WRITER, args, logs.file("stderr.txt"));
  ASSERT_TRUE(writer.started());
  if (!fromStart) {
    writer.readLine(ChildProcess::Clock::now() + kStartupLimit, text);
    ASSERT_NE(text.find('\n'), std::string::npos) << "the writer wrote nothing: " << logs.get("stderr.txt");
  }
  writer.readUntil(ChildProcess::Clock::now() + std::chrono::microseconds(micros), text);
  writer.kill();
  const int status = writer.wait();
  while (writer.readUntil(ChildProcess::Clock::time_point::max(), text)) {
  }
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer ended by itself (status " << status << "): " << logs.get("stderr.txt");
}

TEST(SaveKill, EveryAcknowledgedWriteSurvivesAKillAndNothingIsTorn) {
  TempFolder folder;
  TempFolder logs;
  const unsigned seed = killSeed();
  std::printf("[ kill test ] seed %u (set BLOBFALL_KILL_SEED to repeat the kill timing)\n", seed);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> life(0, kLongestLifeMicros);
  Counts acked;
  Tally tally;
  for (int round = 0; round < kKills; ++round) {
    std::string text;
    ASSERT_NO_FATAL_FAILURE(runAndKill({folder.path}, round % 4 == 0, life(random), logs, text));
    ++tally.kills;
    ASSERT_EQ(takeAcknowledgements(text, acked, tally), "") << "after kill " << round;
    ASSERT_EQ(text, "") << "a torn acknowledgement after kill " << round;

    Checker checker{tally, {}};
    const Counts found = readBack(folder, checker);
    compare(acked, found, checker);
    ASSERT_EQ(checker.problems, "") << "after kill " << round;
    acked = found;  // the next writer picks up from what is on disk
  }
  int leftovers = 0;
  for (const std::string& name : folder.entries()) {
    const bool save = name == "levels.mobru" || name == "items.mobru" || name.starts_with("prefs.sqlite3");
    const std::string marker(engine::AtomicFile::kTempMarker);
    const bool unfinished = name.starts_with(".levels.mobru" + marker) || name.starts_with(".items.mobru" + marker);
    EXPECT_TRUE(save || unfinished) << "unexpected file " << name;
    leftovers += unfinished ? 1 : 0;
  }
  std::printf(
      "[ kill test ] %d kills, %d writes acknowledged, %d checks made, %d writes found on disk before their "
      "acknowledgement; on disk now: %d coins, %d levels, %d items; %d unfinished temporary files left\n",
      tally.kills, tally.acknowledged, tally.checks, tally.unacknowledgedOnDisk, acked.coins, acked.levels, acked.items,
      leftovers);
}

// Purchases under kills: after each kill the folder is opened as the game opens it at start
// (which finishes a purchase cut short); then the coins are the starting coins less the prices
// of exactly the items recorded, each recorded once.
TEST(SaveKill, APurchaseIsAllOrNothingAcrossAKill) {
  TempFolder folder;
  TempFolder logs;
  const engine::DataFolder data(folder.path);
  engine::PreferenceStore(data.path("prefs.sqlite3")).setInt("TotalScore", testing_support::kKillTestCoins);
  std::mt19937 random(killSeed() + 1);
  std::uniform_int_distribution<int> life(0, kLongestLifeMicros);
  Counts acked;
  Tally tally;
  int finished = 0;
  for (int round = 0; round < kPurchaseKills; ++round) {
    std::string text;
    ASSERT_NO_FATAL_FAILURE(runAndKill({folder.path, "purchases"}, round % 4 == 0, life(random), logs, text));
    ++tally.kills;
    ASSERT_EQ(takeAcknowledgements(text, acked, tally), "") << "after kill " << round;

    engine::LogCapture log;
    engine::PreferenceStore prefs(data.path("prefs.sqlite3"));
    const SaveSystem saves(data);
    blobfall::ItemPurchase(prefs, saves).finishPending();
    const auto names = saves.loadItems();
    ASSERT_TRUE(names.has_value()) << "after kill " << round;
    long long paid = 0;
    for (std::size_t i = 0; i < names->size(); ++i) {
      ASSERT_EQ((*names)[i], "item-" + std::to_string(i + 1)) << "after kill " << round;
      paid += testing_support::killTestPrice(static_cast<int>(i + 1));
    }
    const int found = static_cast<int>(names->size());
    ASSERT_TRUE(found == acked.items || found == acked.items + 1)
        << found << " items on disk, " << acked.items << " acknowledged, after kill " << round;
    ASSERT_EQ(prefs.getInt("TotalScore"), testing_support::kKillTestCoins - paid) << "after kill " << round;
    ASSERT_FALSE(prefs.hasKey(blobfall::keys::kPendingPurchase)) << "after kill " << round;
    for (const engine::LogLine& line : log.lines())
      ASSERT_EQ(line.level, engine::LogLevel::Info) << line.text << " after kill " << round;
    tally.unacknowledgedOnDisk += found - acked.items;
    finished += log.contains("Finishing the purchase") ? 1 : 0;
    acked.items = found;
  }
  std::printf("[ kill test ] %d kills during purchases, %d purchases acknowledged, %d found on disk before their "
              "acknowledgement, %d finished at the next start; %d items bought\n",
              tally.kills, tally.acknowledged, tally.unacknowledgedOnDisk, finished, acked.items);
}

}  // namespace

// Claims under kills: a writer claims missions or daily rewards as the game does and is
// killed at random moments, hundreds of times. After every kill the coins must be the coins
// at the start plus exactly the rewards recorded as claimed, each once, no acknowledged claim
// may be lost, and the stored date of the daily reward is always a whole date.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

#include "engine/store/preference_store.h"
#include "engine/store/temp_folder.h"
#include "meta/daily_reward.h"
#include "meta/mission.h"
#include "support/child_process.h"
#include "support/claim_kill.h"
#include "support/kill_rounds.h"

namespace {

using blobfall::testing::TempFolder;
using testing_support::ChildProcess;

const int kKills = testing_support::killRounds(220);
constexpr int kStartCoins = 1000;
// Kills fall within this long after the first acknowledged claim (each claim waits for the
// disk, so most land inside one), or, for every fourth writer, after its start.
constexpr int kLongestLifeMicros = 20000;
constexpr auto kStartupLimit = std::chrono::seconds(30);

unsigned killSeed() { return testing_support::killSeed(20261224u); }

// Runs the writer for one round and kills it; returns all it acknowledged.
std::string runAndKill(const std::string& folder, const char* mode, int run, std::mt19937& random) {
  std::uniform_int_distribution<int> life(0, kLongestLifeMicros);
  ChildProcess writer(BLOBFALL_CLAIM_WRITER, {folder, mode, std::to_string(run)});
  EXPECT_TRUE(writer.started());
  std::string text;
  if (run % 4 != 0) writer.readLine(ChildProcess::Clock::now() + kStartupLimit, text);
  writer.readUntil(ChildProcess::Clock::now() + std::chrono::microseconds(life(random)), text);
  writer.kill();
  writer.wait();
  while (writer.readUntil(ChildProcess::Clock::time_point::max(), text)) {
  }
  return text;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(ClaimKill, AMissionClaimPaysWithItsFlagOrNotAtAll) {
  TempFolder folder;
  const std::string prefsPath = folder.file("prefs.sqlite3");
  engine::PreferenceStore(prefsPath).setInt("TotalScore", kStartCoins);
  std::mt19937 random(killSeed());
  long long claimed = 0;
  int kills = 0;
  int unacknowledged = 0;
  for (int run = 0; run < kKills; ++run) {
    const std::vector<std::string> acks = lines(runAndKill(folder.path, "missions", run, random));
    ++kills;
    for (std::size_t i = 0; i < acks.size(); ++i) ASSERT_EQ(acks[i], "M " + std::to_string(i)) << "run " << run;
    const int acked = static_cast<int>(acks.size());

    const engine::PreferenceStore prefs(prefsPath);
    int flags = 0;
    for (int i = 0; i < testing_support::kKillMissionsPerRun; ++i) {
      const std::string name = testing_support::killMissionName(run, i);
      if (!prefs.hasKey(name)) continue;
      ASSERT_EQ(prefs.getInt(name), 1) << name;
      ASSERT_EQ(i, flags) << "claims recorded out of order in run " << run;
      ++flags;
      claimed += blobfall::Mission::kCoinsPerBlob * testing_support::killMissionRequirement(run, i);
    }
    ASSERT_TRUE(flags == acked || flags == acked + 1) << flags << " flags, " << acked << " acknowledged, run " << run;
    unacknowledged += flags - acked;
    ASSERT_EQ(prefs.getInt("TotalScore"), kStartCoins + claimed) << "after kill " << run;
  }
  std::printf("[ claim kill ] missions: %d kills, %lld coins paid for flags, %d claims on disk before their "
              "acknowledgement\n", kills, claimed, unacknowledged);
}

struct DailyRound {
  int lastOpened = -1;
  std::map<int, int> claims;  // opening index -> amount
  long long paid = 0;
};

DailyRound readDailyAcks(const std::string& text, int run) {
  DailyRound round;
  for (const std::string& line : lines(text)) {
    std::istringstream in(line);
    char what = 0;
    int index = -1;
    int amount = 0;
    in >> what >> index;
    if (what == 'O') {
      EXPECT_EQ(index, round.lastOpened + 1) << "run " << run;
      round.lastOpened = index;
    } else {
      in >> amount;
      EXPECT_EQ(what, 'C') << line;
      EXPECT_EQ(index, round.lastOpened) << "run " << run;
      round.claims[index] = amount;
      round.paid += amount;
    }
  }
  return round;
}

TEST(ClaimKill, ADailyClaimPaysWithItsRecordAndTheStoredDateIsNeverTorn) {
  TempFolder folder;
  const std::string prefsPath = folder.file("prefs.sqlite3");
  engine::PreferenceStore(prefsPath).setInt("TotalScore", kStartCoins);
  std::mt19937 random(killSeed() + 1);
  long long paid = 0;
  int storedDay = -1;
  int openings = 0;
  for (int run = 0; run < kKills; ++run) {
    const DailyRound round = readDailyAcks(runAndKill(folder.path, "daily", run, random), run);
    openings += round.lastOpened + 1;

    const engine::PreferenceStore prefs(prefsPath);
    const blobfall::GameDate stored{prefs.getInt("cDay"), prefs.getInt("cMonth"), prefs.getInt("cYear")};
    const int day = testing_support::killDayNumber(stored);
    const int next = run * 1000 + round.lastOpened + 1;
    const int before = round.lastOpened >= 0 ? next - 1 : storedDay;
    ASSERT_TRUE(day == before || day == next) << "stored " << stored.day << "-" << stored.month << "-" << stored.year
                                              << " after kill " << run;
    const int record = prefs.getInt("DailyClaimed");
    ASSERT_TRUE(record == 0 || (record >= blobfall::DailyReward::kLeast && record <= blobfall::DailyReward::kMost))
        << record;
    // The claim of the day stored, if it was made but not acknowledged, is the record alone;
    // a day of an earlier round was settled then.
    long long extra = 0;
    const auto acked = round.claims.find(day - run * 1000);
    if (day < run * 1000) {
      ASSERT_EQ(round.paid, 0) << "after kill " << run;
    } else if (acked != round.claims.end()) {
      ASSERT_EQ(record, acked->second) << "after kill " << run;
    } else {
      if (day == next) {
        ASSERT_EQ(record, 0) << "a claim before its opening, after kill " << run;
      }
      extra = record;
    }
    paid += round.paid + extra;
    ASSERT_EQ(prefs.getInt("TotalScore"), kStartCoins + paid) << "after kill " << run;
    storedDay = day;
  }
  std::printf("[ claim kill ] daily: %d kills, %d openings acknowledged, %lld coins paid\n", kKills, openings, paid);
}

}  // namespace

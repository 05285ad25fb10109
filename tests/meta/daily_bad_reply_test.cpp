// The real game against date services that answer badly: it never crashes, opens nothing,
// says what went wrong in its log, and keeps its frames coming while a reply is held back.
// Two odd but valid dates open the reward and are stored as given.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/net/loopback_server.h"
#include "engine/store/preference_store.h"
#include "engine/store/temp_folder.h"
#include "meta/game_run.h"

namespace {

using blobfall::testing::TempFolder;
using testing_support::GameRun;
using testing_support::LoopbackServer;
using Kind = LoopbackServer::Kind;

// About a second of a headless menu: a loopback reply comes within milliseconds, also on a busy machine.
constexpr long long kFrames = 200000;

TEST(DailyBadReply, ABadServiceOpensNothingAndSaysWhy) {
  const struct {
    const char* what;
    Kind kind;
    std::string body;
    const char* line;  // the log line that tells what went wrong
  } cases[] = {
      {"garbage", Kind::Raw, "\x01\x02garbage\r\n\r\n", "Error"},
      {"an empty body", Kind::Reply, "", "has no \"/\""},
      {"no \"/\"", Kind::Reply, "18-12-2026", "has no \"/\""},
      {"a year past 32 bits", Kind::Reply, "1-1-99999999999/09:00:00", "is not three whole numbers"},
      {"a body of 10 MB", Kind::Huge, "", "longer than 4096 bytes"},
  };
  for (const auto& c : cases) {
    LoopbackServer server(c.kind, c.body);
    TempFolder data;
    const GameRun run = testing_support::runGame(server.url(), data.path, kFrames);
    ASSERT_TRUE(run.exitedCleanly()) << c.what << ": " << run.log;
    EXPECT_TRUE(run.logs("connecting to php")) << c.what;
    EXPECT_TRUE(run.logs("The date is : ")) << c.what;
    EXPECT_TRUE(run.logs(c.line)) << c.what << ": " << run.log;
    EXPECT_FALSE(run.logs("Activating rewards!")) << c.what;
    EXPECT_FALSE(engine::PreferenceStore(data.file("prefs.sqlite3")).hasKey("cYear")) << c.what;
    EXPECT_EQ(nlohmann::json::parse(run.summary)["frames"], kFrames) << c.what;
  }
}

// The reply is outside text: line breaks and escape sequences in it reach the log escaped, so
// it can neither forge a line ("error: ...") nor drive the terminal.
TEST(DailyBadReply, ControlCharactersInAReplyAreEscapedInTheLog) {
  LoopbackServer server(Kind::Reply, "5-3-2026\x1b[2J\nerror: forged/12:00\r\nwarning: forged too\x07");
  TempFolder data;
  const GameRun run = testing_support::runGame(server.url(), data.path, kFrames);
  ASSERT_TRUE(run.exitedCleanly()) << run.log;
  EXPECT_TRUE(run.logs("The date is : 5-3-2026\\x1b[2J\\x0aerror: forged\n")) << run.log;
  EXPECT_TRUE(run.logs("The time is : 12:00\\x0d\\x0awarning: forged too\\x07\n")) << run.log;
  EXPECT_FALSE(run.logs("\nerror: forged"));
  EXPECT_FALSE(run.logs("\nwarning: forged"));
  EXPECT_EQ(run.log.find('\x1b'), std::string::npos);
}

TEST(DailyBadReply, ARefusedConnectionIsAnError) {
  TempFolder data;
  const GameRun run = testing_support::runGame(
      "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/getdate.php", data.path, kFrames);
  ASSERT_TRUE(run.exitedCleanly()) << run.log;
  EXPECT_TRUE(run.logs("Error"));
  EXPECT_TRUE(run.logs("date service http://127.0.0.1:")) << run.log;
  EXPECT_FALSE(run.logs("Activating rewards!"));
}

TEST(DailyBadReply, FramesKeepCompletingWhileAServiceHoldsItsReply) {
  for (const Kind kind : {Kind::Held, Kind::Silent, Kind::Trickle}) {
    LoopbackServer server(kind, "24-12-2026/09:05:00");
    // Slow enough that no build, however slow its frames, sees the whole reply within the run.
    server.trickleGap = std::chrono::seconds(10);
    TempFolder data;
    const GameRun run = testing_support::runGame(server.url(), data.path, kFrames);
    ASSERT_TRUE(run.exitedCleanly()) << run.log;
    EXPECT_EQ(nlohmann::json::parse(run.summary)["frames"], kFrames);
    EXPECT_TRUE(run.logs("connecting to php"));
    // A slow build may reach the request's deadline within the run, which is an error, not a reply.
    EXPECT_FALSE(run.logs("got the php information")) << "the reply came after all";
    server.release();
  }
}

TEST(DailyBadReply, OddButValidDatesOpenAndAreStoredAsGiven) {
  const struct {
    const char* reply;
    int day, month, year;
  } cases[] = {{"32-13-2026/09:05:00", 32, 13, 2026}, {"+5 - 3 - 2026/09:05:00", 5, 3, 2026}};
  for (const auto& c : cases) {
    LoopbackServer server(Kind::Reply, c.reply);
    TempFolder data;
    const GameRun run = testing_support::runGame(server.url(), data.path, kFrames);
    ASSERT_TRUE(run.exitedCleanly()) << run.log;
    EXPECT_TRUE(run.logs("Activating rewards!")) << c.reply << ": " << run.log;
    const engine::PreferenceStore prefs(data.file("prefs.sqlite3"));
    EXPECT_EQ(prefs.getInt("cDay"), c.day) << c.reply;
    EXPECT_EQ(prefs.getInt("cMonth"), c.month) << c.reply;
    EXPECT_EQ(prefs.getInt("cYear"), c.year) << c.reply;
  }
}

}  // namespace

// The bundled date service: its reply and its path, its command line, and the daily reward
// of the real game run against it, once per day of the service.

#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "engine/net/http_text.h"
#include "engine/store/temp_folder.h"
#include "meta/game_run.h"
#include "support/child_process.h"

namespace {

using blobfall::testing::TempFolder;
using testing_support::ChildProcess;

// The same path is spelled out in the service's own source, so the two must change together: the
// first test looks for this one in the address the service prints.
constexpr const char* kPath = "/wp-content/uploads/2017/quillmoss/getdate.php";

// The service on a free loopback port; `url` is what it says it listens on.
struct Service {
  explicit Service(std::vector<std::string> args) : process(BLOBFALL_DATE_SERVICE, args) {
    std::string line;
    process.readLine(ChildProcess::Clock::now() + std::chrono::seconds(30), line);
    const std::size_t at = line.find("http://");
    if (at != std::string::npos) url = line.substr(at, line.find('\n') - at);
  }
  ChildProcess process;
  std::string url;
};

engine::HttpTextReply get(const std::string& url) {
  // The request is polled until it is done, with no time limit here. A failed one comes back as a
  // reply with its `error` set, which the 404 check relies on.
  const engine::HttpText request(url);
  while (!request.done()) std::this_thread::yield();
  return request.reply();
}

TEST(DateService, AnswersTheDatePathWithTheDateAndTheUtcTime) {
  Service fixed({"--port", "0", "--date", "24-12-2026"});
  ASSERT_NE(fixed.url.find("http://127.0.0.1:"), std::string::npos) << "it listens on loopback";
  ASSERT_NE(fixed.url.find(kPath), std::string::npos);
  const engine::HttpTextReply reply = get(fixed.url);
  ASSERT_TRUE(reply.ok) << reply.error;
  // Only the date is fixed by `--date`; the time is still the real UTC time, so any digits pass.
  EXPECT_TRUE(std::regex_match(reply.text, std::regex(R"(24-12-2026/\d\d:\d\d:\d\d)"))) << reply.text;
  const engine::HttpTextReply elsewhere = get(fixed.url.substr(0, fixed.url.find(kPath)) + "/getdate.php");
  EXPECT_EQ(elsewhere.error, "HTTP status 404");

  Service today({"--port", "0"});
  const engine::HttpTextReply now = get(today.url);
  // The service prints day and month without padding, so 5 March is "5-3-" and both one and two
  // digits must match.
  EXPECT_TRUE(std::regex_match(now.text, std::regex(R"(\d{1,2}-\d{1,2}-\d{4}/\d\d:\d\d:\d\d)"))) << now.text;
}

TEST(DateService, RefusesABadCommandLine) {
  // One case for each way the arguments can be wrong: a value that is no date, a port above 65535,
  // a missing value and an unknown name.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--date", "christmas"},
                                              {"--port", "70000"}, {"--port"}, {"--colour", "blue"}}) {
    ChildProcess service(BLOBFALL_DATE_SERVICE, args, "/dev/null");
    const int status = service.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args[0];
  }
}

TEST(DateService, TheMenuOpensTheDailyRewardOncePerDayOfTheService) {
  // All three runs share this folder, since the day opened last must outlive the process for the
  // second run to stay quiet.
  TempFolder data;
  constexpr long long kFrames = 200000;
  {
    Service christmasEve({"--port", "0", "--date", "24-12-2026"});
    const auto first = testing_support::runGame(christmasEve.url, data.path, kFrames);
    ASSERT_TRUE(first.exitedCleanly()) << first.log;
    EXPECT_TRUE(first.logs("The date is : 24-12-2026")) << first.log;
    EXPECT_TRUE(first.logs("Activating rewards!"));
    const auto again = testing_support::runGame(christmasEve.url, data.path, kFrames);
    // Shows that the reply did arrive in the second run; without it, the missing activation below
    // could just mean that no date came.
    EXPECT_TRUE(again.logs("The date is : 24-12-2026"));
    EXPECT_FALSE(again.logs("Activating rewards!")) << "the same day opens nothing";
  }
  Service christmas({"--port", "0", "--date", "25-12-2026"});
  const auto next = testing_support::runGame(christmas.url, data.path, kFrames);
  EXPECT_TRUE(next.logs("Activating rewards!")) << "the next day opens again";
}

}  // namespace

namespace {

TEST(DateService, TheSettingsFileNamesTheServiceAndABadOneIsPassedOver) {
  Service service({"--port", "0", "--date", "24-12-2026"});
  TempFolder data;
  data.put("settings.json", R"({"DateServiceUrl": ")" + service.url + R"("})");
  // The empty address leaves the settings file as the source of the service's address.
  const auto named = testing_support::runGame("", data.path, 200000);
  EXPECT_TRUE(named.logs("Activating rewards!")) << named.log;

  // Text that is no JSON, an address that is a number, and a root that is no object: each must be
  // logged and the game must still run to a normal end.
  for (const char* settings : {"{not json", R"({"DateServiceUrl": 7})", "[]"}) {
    TempFolder other;
    other.put("settings.json", settings);
    const auto bad = testing_support::runGame("", other.path, 200);
    ASSERT_TRUE(bad.exitedCleanly()) << settings;
    EXPECT_TRUE(bad.logs("settings.json: not a settings file")) << settings << ": " << bad.log;
    EXPECT_TRUE(bad.logs("no date service is set")) << settings;
  }
}

TEST(DateService, TheGameTakesOnlyAPlainHttpUrl) {
  TempFolder data;
  // One frame bounds the run should the https address ever be accepted; the expected end is status
  // 2.
  ChildProcess game(BLOBFALL_BINARY, {"--headless", "--frames", "1", "--date-service", "https://example.org/d",
                                      "--data-dir", data.path},
                    "/dev/null");
  const int status = game.wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}

}  // namespace

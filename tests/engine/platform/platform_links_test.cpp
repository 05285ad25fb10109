// The desktop's stand-ins for a phone's outside links: the social SDK that finishes starting
// on its own thread, and the URL opener that starts the desktop's opener without a shell.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <chrono>
#include <future>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/local_social_sdk.h"
#include "engine/platform/xdg_url_opener.h"
#include "engine/store/temp_folder.h"

namespace engine {
namespace {

using blobfall::testing::TempFolder;

TEST(LocalSocialSdk, FinishesStartingOnItsOwnThreadAndRunsEveryCompletionAskedMeanwhile) {
  TempFolder folder;
  LocalSocialSdk sdk(folder.file("report.txt"), "com.example.blobs", std::chrono::milliseconds(1));
  EXPECT_FALSE(sdk.isInitialized());
  std::promise<std::thread::id> first;
  std::promise<bool> second;
  sdk.init([&] {
    first.set_value(std::this_thread::get_id());
    sdk.activateApp();
  });
  sdk.init([&] { second.set_value(sdk.isInitialized()); });
  EXPECT_NE(first.get_future().get(), std::this_thread::get_id());
  EXPECT_TRUE(second.get_future().get()) << "the SDK reads initialised by the time its completions run";
  EXPECT_EQ(sdk.activations(), 1);
  sdk.activateApp();
  const std::string report = folder.get("report.txt");
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 2);
  EXPECT_NE(report.find(" app activated com.example.blobs\n"), std::string::npos) << report;
}

TEST(LocalSocialSdk, GoesAwayAtOnceWithAStartStillUnderWay) {
  TempFolder folder;
  bool ran = false;
  {
    LocalSocialSdk sdk(folder.file("report.txt"), "app", std::chrono::hours(1));
    sdk.init([&ran] { ran = true; });
  }
  EXPECT_FALSE(ran);
}

TEST(LocalSocialSdk, AnUnwritableReportIsAWarningNotAnActivation) {
  LogCapture log;
  LocalSocialSdk sdk("/nonexistent-folder/report.txt", "app");
  sdk.activateApp();
  EXPECT_EQ(sdk.activations(), 0);
  EXPECT_TRUE(log.contains("cannot write the activation report"));
}

// A link would lead the report to any file outside the folder, a FIFO would stop the game
// until someone reads it: neither takes a line, and each is a warning.
TEST(LocalSocialSdk, AReportThatIsALinkOrAFifoIsLeftAlone) {
  TempFolder folder;
  folder.put("outside.txt", "kept\n");
  std::filesystem::create_symlink(folder.file("outside.txt"), folder.file("link.txt"));
  ASSERT_EQ(::mkfifo(folder.file("fifo.txt").c_str(), 0600), 0);
  for (const char* name : {"link.txt", "fifo.txt"}) {
    LogCapture log;
    LocalSocialSdk sdk(folder.file(name), "com.example.blobs", std::chrono::milliseconds(1));
    sdk.activateApp();
    EXPECT_EQ(sdk.activations(), 0) << name;
    EXPECT_TRUE(log.contains("cannot write the activation report")) << name;
  }
  EXPECT_EQ(folder.get("outside.txt"), "kept\n");
}

TEST(XdgUrlOpener, AMissingOpenerFailsAtOnceAndSaysSo) {
  LogCapture log;
  XdgUrlOpener opener("blobfall-no-such-opener");
  EXPECT_FALSE(opener.open("market://details?id=a.b"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_NE(log.lines()[0].text.find("cannot open market://details?id=a.b: cannot start blobfall-no-such-opener"),
            std::string::npos);
}

}  // namespace
}  // namespace engine

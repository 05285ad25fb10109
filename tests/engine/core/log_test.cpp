// The log's file sink and the escaping of outside text.

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/store/temp_folder.h"

namespace engine {
namespace {

using blobfall::testing::TempFolder;

// The sink is attached for one block; closing it writes what it still holds.
void logTo(const std::string& path, const std::function<void()>& lines) {
  ASSERT_TRUE(Log::addFileSink(path));
  lines();
  Log::clearSinks();
}

TEST(LogFile, FoldsARunOfOneLineButTheEngineLogKeepsEveryLine) {
  TempFolder folder;
  LogCapture capture;
  ASSERT_TRUE(Log::addFileSink(folder.file("game.log")));
  for (int i = 0; i < 40; ++i) Log::info("Hello world from screen resizer coin");
  Log::warning("Cannot read levels");
  Log::warning("Cannot read levels");
  Log::info("Cannot read levels");  // another level: another line
  Log::info("done");
  Log::clearSinks();
  EXPECT_EQ(capture.count("screen resizer"), 40);
  EXPECT_EQ(folder.get("game.log"),
            "Hello world from screen resizer coin\n… repeated 39 times\n"
            "warning: Cannot read levels\n… repeated 1 times\nCannot read levels\ndone\n");
}

TEST(LogFile, IsRotatedAtItsLimitKeepingOnePreviousFile) {
  TempFolder folder;
  const std::string path = folder.file("game.log");
  const std::string filler(1000, 'x');
  logTo(path, [&] {
    for (int i = 0; i < 2500; ++i) Log::info(std::to_string(i) + filler);
  });
  EXPECT_LE(std::filesystem::file_size(path), Log::kFileLimitBytes + filler.size() + 8);
  EXPECT_LE(std::filesystem::file_size(path + ".1"), Log::kFileLimitBytes + filler.size() + 8);
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{"game.log", "game.log.1"}));
  EXPECT_NE(folder.get("game.log").find("2499" + filler + "\n"), std::string::npos) << "the newest line is kept";
  // A file left past the limit by an earlier run is set aside before the first line.
  folder.put("game.log", std::string(Log::kFileLimitBytes + 1, 'o'));
  logTo(path, [] { Log::info("next run"); });
  EXPECT_EQ(folder.get("game.log"), "next run\n");
  EXPECT_EQ(std::filesystem::file_size(path + ".1"), Log::kFileLimitBytes + 1);
}

TEST(LogFile, NeverFollowsALinkNorWaitsOnAFifo) {
  TempFolder folder;
  folder.put("passwd", "root:x:0:0\n");
  std::filesystem::create_symlink(folder.file("passwd"), folder.file("link.log"));
  ASSERT_EQ(::mkfifo(folder.file("fifo.log").c_str(), 0600), 0);
  EXPECT_FALSE(Log::addFileSink(folder.file("link.log")));
  EXPECT_FALSE(Log::addFileSink(folder.file("fifo.log")));
  Log::error("forged");
  EXPECT_EQ(folder.get("passwd"), "root:x:0:0\n");
}

TEST(Printable, EscapesWhatCouldForgeALineOrDriveATerminal) {
  struct Case {
    std::string in;
    std::string out;
  };
  for (const Case& c : std::vector<Case>{
           {"18-12-2026", "18-12-2026"},
           {"5-3-2026\nerror: forged", "5-3-2026\\x0aerror: forged"},
           {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
           {"cr\r tab\t del\x7f", "cr\\x0d tab\\x09 del\\x7f"},
           {"a\\x0a", "a\\x5cx0a"},                     // an escape in the text cannot pass for one
           {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // UTF-8 stands
           {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},          // the C1 introducer, encoded
           {"\x9b" "31m \xff \xc3", "\\x9b31m \\xff \\xc3"},  // bytes that are not UTF-8
           {"\xe0\x80\x8a", "\\xe0\\x80\\x8a"},          // an overlong line feed
       })
    EXPECT_EQ(printable(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace engine

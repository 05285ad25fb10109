// The settings file as a careless user or a hostile folder leaves it.

#include "app/app_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>
#include <string>

#include "engine/core/log.h"
#include "engine/store/temp_folder.h"

namespace blobfall {
namespace {

using blobfall::testing::TempFolder;

// The first read happens before the file is put, so one path serves both halves. The file says
// "never" where the default is "random", which shows that the second value came from the file.
TEST(AppSettings, ReadsItsKeysAndAMissingFileSilently) {
  TempFolder folder;
  engine::LogCapture log;
  EXPECT_EQ(AppSettings::read(folder.file("settings.json")).adFill, "random");
  folder.put("settings.json", R"({"AdFill": "never", "DateServiceUrl": "http://127.0.0.1:8080/d"})");
  const AppSettings read = AppSettings::read(folder.file("settings.json"));
  EXPECT_EQ(read.adFill, "never");
  EXPECT_EQ(read.dateServiceUrl, "http://127.0.0.1:8080/d");
  EXPECT_TRUE(log.lines().empty());
}

// Each gives the defaults and one warning; none throws, none waits.
TEST(AppSettings, AFileThatCannotBeUsedGivesTheDefaultsWithOneWarning) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* says;
  };
  // Opening a FIFO that has no writer blocks a plain read, so getting an answer at all shows that
  // the read did not wait. The large file is one byte over the limit, and its expected message
  // names the size, not the malformed text inside.
  const std::vector<Case> cases = {
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "not a regular file"},
      {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, "not a regular file"},
      {"a link that loops", [](const std::string& p) { std::filesystem::create_symlink(p, p); }, "cannot be read"},
      {"too large", [](const std::string& p) { std::ofstream(p) << std::string(AppSettings::kMaxBytes + 1, '['); },
       "larger than"},
      {"garbled", [](const std::string& p) { std::ofstream(p) << "{\"AdFill\": "; }, "not a settings file"},
      {"a wrong value", [](const std::string& p) { std::ofstream(p) << R"({"AdFill": "bogus"})"; }, "\"bogus\""},
      {"a wrong kind", [](const std::string& p) { std::ofstream(p) << R"({"AdFill": 3})"; }, "\"AdFill\""},
  };
  for (const Case& c : cases) {
    // A fresh folder per case, because the cases make different kinds of entry under the same
    // name.
    TempFolder folder;
    const std::string path = folder.file("settings.json");
    c.make(path);
    // Captured from here on, so that the count below covers the read and not the making of the
    // file.
    engine::LogCapture log;
    const AppSettings read = AppSettings::read(path);
    EXPECT_EQ(read.adFill, "random") << c.what;
    EXPECT_EQ(read.packageId, AppSettings{}.packageId) << c.what;
    // Stops the test on a wrong count, since the next checks index the first line.
    ASSERT_EQ(log.lines().size(), 1u) << c.what;
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning) << c.what;
    EXPECT_NE(log.lines()[0].text.find(c.says), std::string::npos) << c.what << ": " << log.lines()[0].text;
  }
}

// Root reads past every permission, so this one can only be tried as another user.
TEST(AppSettings, AFileWithoutReadPermissionIsAWarning) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
  TempFolder folder;
  // The content is valid and differs from the default, so "random" below can only mean that it was
  // not read.
  folder.put("settings.json", R"({"AdFill": "never"})");
  ::chmod(folder.file("settings.json").c_str(), 0);
  engine::LogCapture log;
  EXPECT_EQ(AppSettings::read(folder.file("settings.json")).adFill, "random");
  EXPECT_EQ(log.count("cannot be read (Permission denied)"), 1);
}

}  // namespace
}  // namespace blobfall

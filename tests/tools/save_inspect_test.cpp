// save-inspect, run as support would run it on a player's data folder: every save file as
// readable JSON, and a damaged one as a clear message naming the file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/store/temp_folder.h"
#include "progress/damaged_saves.h"
#include "support/child_process.h"

namespace {

using blobfall::SaveSystem;
using blobfall::testing::Bytes;
using blobfall::testing::TempFolder;
using testing_support::ChildProcess;

struct Inspection {
  // Stays -1 when the tool was ended by a signal, so a crash cannot pass for an exit status.
  int status = -1;
  std::string out;
  std::string err;
};

class SaveInspect : public ::testing::Test {
 protected:
  Inspection inspect(std::string_view name, const Bytes& bytes) const {
    folder.put(name, std::string(bytes.begin(), bytes.end()));
    return inspectFile(folder.file(name));
  }
  // Output is read to its end before the wait, because a tool blocked on a full pipe would never
  // exit. The 60 seconds start anew with each read. The error text is fetched last, when the tool
  // can no longer add to it.
  Inspection inspectFile(const std::string& path) const {
    Inspection result;
    ChildProcess tool(BLOBFALL_SAVE_INSPECT, {path}, outside.file("stderr.txt"));
    EXPECT_TRUE(tool.started());
    while (tool.readUntil(ChildProcess::Clock::now() + std::chrono::seconds(60), result.out)) {
    }
    const int status = tool.wait();
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = outside.get("stderr.txt");
    return result;
  }
  static nlohmann::json parsed(const Inspection& inspection) {
    EXPECT_EQ(inspection.status, 0) << inspection.err;
    EXPECT_EQ(inspection.err, "");
    // With exceptions off, text that is no JSON gives a discarded value, so the caller's
    // comparisons fail instead of the test throwing.
    return nlohmann::json::parse(inspection.out, nullptr, false);
  }

  TempFolder folder;
  // Takes the tool's stderr, keeping it out of the folder that holds the inspected files.
  TempFolder outside;
};

TEST_F(SaveInspect, PrintsEachSaveFileByItsFields) {
  const nlohmann::json levels = parsed(inspect("levels.mobru", blobfall::testing::sampleSave(SaveSystem::kLevelsFile)));
  EXPECT_EQ(levels["kind"], "List<Level>");
  EXPECT_EQ(levels["items"].size(), 3u);
  EXPECT_EQ(levels["items"][2], (nlohmann::json{{"level", 3}, {"stars", 0}, {"unlocked", false}}));

  const nlohmann::json items = parsed(inspect("items.mobru", blobfall::testing::sampleSave(SaveSystem::kItemsFile)));
  EXPECT_EQ(items["kind"], "List<String>");
  EXPECT_EQ(items["items"], (nlohmann::json{"Cowboy", "Shades", "Walrus"}));

  const nlohmann::json map = parsed(inspect("previousMap.mobru", blobfall::testing::sampleSave(SaveSystem::kMapFile)));
  EXPECT_EQ(map["kind"], "Map");
  // Widening 0.2f straight to a double would print about 0.200000003 and fail here; the tool goes
  // through the float's shortest text instead.
  EXPECT_EQ(map["poleColors"][0], (nlohmann::json{{"x", 0.2}, {"y", 0.4}, {"z", 0.6}})) << "floats in their short form";
  EXPECT_EQ(map["poleParents"], (nlohmann::json{1, 3}));
  EXPECT_EQ(map["blocks"][0]["z"], 301.5);
  EXPECT_EQ(map["whichAnim"], 2);

  // A cleared map has a bare string as its root, so it prints as a String and not as a Map.
  const nlohmann::json cleared = parsed(inspect("previousMap.mobru", blobfall::writeClearedMap()));
  EXPECT_EQ(cleared, (nlohmann::json{{"kind", "String"}, {"value", ""}}));
}

// A file of the wrong kind is still a readable stream and shows as what it holds; any other
// damage is an exit status of 1 and one line naming the file, with nothing on stdout.
TEST_F(SaveInspect, NamesWhatIsWrongWithADamagedFile) {
  for (const blobfall::testing::DamagedSave& damaged : blobfall::testing::damagedSaves()) {
    SCOPED_TRACE(damaged.name());
    // Drops the leading character of the stored file name; the rest is the name used inside the
    // folder and expected in the message.
    const std::string name(damaged.file.substr(1));
    const Inspection shown = inspect(name, damaged.bytes);
    // These bytes are a sound stream in the wrong file. The tool goes by content and not by file
    // name, so it succeeds and shows the kind it found.
    if (damaged.damage == "wrong_root") {
      const nlohmann::json json = parsed(shown);
      EXPECT_TRUE(json["kind"] == "List<Level>" || json["kind"] == "List<String>") << shown.out;
      continue;
    }
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.out, "");
    // Empty files are caught before any parsing and have their own message, without a parser's
    // reason after it.
    const std::string why = damaged.bytes.empty() ? " is empty" : " is not a readable save file: ";
    EXPECT_TRUE(shown.err.starts_with("save-inspect: " + folder.file(name) + why)) << shown.err;
    EXPECT_EQ(std::count(shown.err.begin(), shown.err.end(), '\n'), 1) << shown.err;
  }
  const Inspection missing = inspectFile(folder.file("no-such.mobru"));
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "save-inspect: cannot read " + folder.file("no-such.mobru") + "\n");
}

// A FIFO in a save file's place would hold an open until someone writes to it; the tool says
// it cannot read it instead, at once.
TEST_F(SaveInspect, AFifoIsRefusedWithoutWaiting) {
  const std::string path = folder.file("levels.mobru");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  ChildProcess tool(BLOBFALL_SAVE_INSPECT, {path}, outside.file("stderr.txt"));
  std::string out;
  const auto deadline = ChildProcess::Clock::now() + std::chrono::seconds(20);
  while (tool.readUntil(deadline, out) && ChildProcess::Clock::now() < deadline) {
  }
  tool.kill();
  const int status = tool.wait();
  ASSERT_TRUE(WIFEXITED(status)) << "still waiting on the FIFO";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(outside.get("stderr.txt"), "save-inspect: cannot read " + path + "\n");
}

}  // namespace

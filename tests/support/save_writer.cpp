// save_writer DATA_DIR: keeps saving progress into DATA_DIR as the game does, until it is
// killed. Each round adds one coin to "TotalScore", appends the next level record and buys
// the next item "item-N", picking up from what the folder holds. Every write that completed
// is acknowledged on stdout with one line, "C n", "L n" or "I n", written in one piece. A
// write that logs a warning or an error is not acknowledged: the program stops with status 3.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "progress/level_record.h"
#include "progress/save_system.h"

namespace {

void acknowledge(bool troubled, char what, int number) {
  const std::string line = std::string(1, what) + " " + std::to_string(number) + "\n";
  if (troubled) {
    std::fprintf(stderr, "save_writer: the write behind \"%c %d\" went wrong\n", what, number);
    _exit(3);
  }
  if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(4);
}

int ownedItems(const engine::DataFolder& folder) {
  if (!folder.exists(blobfall::SaveSystem::kItemsFile)) return 0;
  const auto bytes = engine::readFile(folder.path(blobfall::SaveSystem::kItemsFile));
  const auto names = bytes ? blobfall::readStrings(*bytes) : std::nullopt;
  if (!names) {
    std::fprintf(stderr, "save_writer: the items file cannot be read\n");
    _exit(5);
  }
  return static_cast<int>(names->size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_writer DATA_DIR\n");
    return 2;
  }
  bool troubled = false;
  engine::Log::addSink([&troubled](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Info) return;
    troubled = true;
    std::fprintf(stderr, "save_writer: %s\n", line.text.c_str());
  });
  const engine::DataFolder folder(argv[1]);
  const blobfall::SaveSystem saves(folder);
  engine::PreferenceStore prefs(folder.path("prefs.sqlite3"));
  const auto levels = saves.LoadLevels();
  if (!levels) {
    std::fprintf(stderr, "save_writer: the levels file cannot be read\n");
    return 5;
  }
  int coins = prefs.getInt("TotalScore");
  int level = static_cast<int>(levels->size());
  int item = ownedItems(folder);
  for (;;) {
    prefs.setInt("TotalScore", ++coins);
    acknowledge(troubled, 'C', coins);
    saves.SetLevel(++level, true);
    acknowledge(troubled, 'L', level);
    saves.BuyItem("item-" + std::to_string(++item));
    acknowledge(troubled, 'I', item);
  }
}

// save_writer DATA_DIR [purchases]: keeps saving progress into DATA_DIR as the game does,
// until it is killed. Each round adds one coin to "TotalScore", appends the next level record
// and records the next item "item-N", picking up from what the folder holds. With
// "purchases" it instead finishes a purchase cut short, as the game does at start, and then
// buys "item-N" after "item-N" with coins, at the kill test's prices. Every write that
// completed is acknowledged on stdout with one line, "C n", "L n", "I n" or "P n", written in
// one piece. A write that logs a warning or an error is not acknowledged: the program stops
// with status 3.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/preference_store.h"
#include "progress/level_record.h"
#include "meta/coin_total.h"
#include "meta/item_purchase.h"
#include "progress/save_system.h"
#include "support/kill_prices.h"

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

[[noreturn]] void purchaseForever(engine::PreferenceStore& prefs, const blobfall::SaveSystem& saves, int item,
                                   const bool& troubled) {
  blobfall::ItemPurchase purchase(prefs, saves);
  for (;;) {
    ++item;
    const auto outcome = purchase.buy("item-" + std::to_string(item), testing_support::killTestPrice(item));
    acknowledge(troubled || outcome != blobfall::PurchaseOutcome::Bought, 'P', item);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool purchases = argc == 3 && std::string(argv[2]) == "purchases";
  if (argc != 2 && !purchases) {
    std::fprintf(stderr, "usage: save_writer DATA_DIR [purchases]\n");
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
  if (purchases) {
    blobfall::ItemPurchase(prefs, saves).finishPending();
    purchaseForever(prefs, saves, ownedItems(folder), troubled);
  }
  int level = static_cast<int>(levels->size());
  int item = ownedItems(folder);
  for (;;) {
    const int coins = blobfall::addToCoinTotal(prefs, 1);
    acknowledge(troubled, 'C', coins);
    saves.SetLevel(++level, true);
    acknowledge(troubled, 'L', level);
    saves.BuyItem("item-" + std::to_string(++item));
    acknowledge(troubled, 'I', item);
  }
}

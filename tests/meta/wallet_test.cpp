// The wallet: the short number format in two locales, the coin and wins labels, and the
// counting prize display.

#include <gtest/gtest.h>

#include <limits>
#include <locale>
#include <vector>

#include "engine/ui/text.h"
#include "meta/format_number.h"
#include "meta/get_total_score.h"
#include "meta/get_total_wins.h"
#include "meta/money_pool.h"
#include "support/menu_test_scene.h"

namespace blobfall {
namespace {

// Separators of a German-style locale, built here so no installed locale is needed.
class GermanPunct : public std::numpunct<char> {
 protected:
  char do_thousands_sep() const override { return '.'; }
  char do_decimal_point() const override { return ','; }
  // The string holds one character of value 3, not the digit '3'. It means groups of three,
  // repeated to the left.
  std::string do_grouping() const override { return "\3"; }
};

// Needed because the classic locale has no thousands grouping of its own, so it can't stand in for
// English.
class EnglishPunct : public std::numpunct<char> {
 protected:
  char do_thousands_sep() const override { return ','; }
  char do_decimal_point() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

struct Shown {
  long long value;
  const char* english;
  const char* german;
};

// Amounts below 10,000 are written in full, and each unit then runs until it would reach 10,000.
// Below 100 units one decimal is kept, rounded, and dropped when zero: 99,950 is 99.95 K and shows
// as 100 K. From 100 units on the fraction is cut off, so 1,234,567 gives 1,234 K and not 1,235 K.
// Negative amounts are never shortened; the lowest long long is there because its negation would
// overflow.
TEST(FormatNumber, ShortFormInEnglishAndGerman) {
  // The locale takes ownership of the facet and deletes it, so the bare new doesn't leak.
  const std::locale english(std::locale::classic(), new EnglishPunct);
  const std::locale german(std::locale::classic(), new GermanPunct);
  const Shown cases[] = {
      {0, "0", "0"},
      {9'999, "9,999", "9.999"},
      {10'000, "10 K", "10 K"},
      {12'345, "12.3 K", "12,3 K"},
      {12'350, "12.4 K", "12,4 K"},  // 12.35 lies just below in binary; it is rounded as written
      {99'950, "100 K", "100 K"},
      {99'999, "100 K", "100 K"},
      {100'000, "100 K", "100 K"},
      {1'234'567, "1,234 K", "1.234 K"},
      {9'999'999, "9,999 K", "9.999 K"},
      {12'345'678, "12.3 M", "12,3 M"},
      {std::numeric_limits<int>::max(), "2,147 M", "2.147 M"},
      {12'345'678'901, "12.3 B", "12,3 B"},
      {1'234'567'890'123, "1,234 B", "1.234 B"},
      {-12'345, "-12,345", "-12.345"},
      {std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808", "-9.223.372.036.854.775.808"},
  };
  for (const Shown& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, english), c.english) << c.value;
    EXPECT_EQ(FormatNumber(c.value, german), c.german) << c.value;
  }
}

// The classic locale reports no grouping, so the comma in 1,234 has to come from the formatter's
// own fallback.
TEST(FormatNumber, TheClassicLocaleStillGroupsByThousands) {
  EXPECT_EQ(FormatNumber(1'234, std::locale::classic()), "1,234");
  EXPECT_EQ(FormatNumber(12'345, std::locale::classic()), "12.3 K");
}

TEST(WalletLabels, TheCoinLabelFollowsTheTotalButTheWinsLabelIsSetOnce) {
  testing::MenuTestScene menu;
  menu.prefs.setInt("TotalScore", 12'345);
  menu.prefs.setInt("Wins", 3);
  engine::Text* coins = nullptr;
  engine::Text* wins = nullptr;
  menu.start([&](engine::Scene& scene) {
    coins = &scene.createObject("Coins").addComponent<engine::Text>();
    coins->object().addComponent<GetTotalScore>();
    wins = &scene.createObject("Wins").addComponent<engine::Text>();
    wins->object().addComponent<GetTotalWins>();
  });
  EXPECT_EQ(coins->text, FormatNumber(12'345, playerLocale())) << "set when made, before any frame";
  EXPECT_EQ(wins->text, "Wins: 3");
  // Both stored values change after the start, so the next frame shows which label reads again and
  // which keeps its first text.
  menu.prefs.setInt("TotalScore", 250);
  menu.prefs.setInt("Wins", 4);
  menu.frame();
  EXPECT_EQ(coins->text, "250");
  EXPECT_EQ(wins->text, "Wins: 3");
}

// The steps shrink as the rest does: 3 × 225 leaves 325, 4 × 55 leaves 105, 7 × 13 leaves 14, 6 ×
// 2 leaves 2, and two ones finish. That is 3 + 4 + 7 + 6 + 2 = 22 frames.
TEST(MoneyPool, AThousandCountsInTwentyTwoFramesShowingOnlyWhatIsCounted) {
  testing::MenuTestScene menu;
  MoneyPool* pool = nullptr;
  engine::Text* label = nullptr;
  menu.start([&](engine::Scene& scene) {
    label = &scene.createObject("Prize").addComponent<engine::Text>();
    pool = &scene.createObject("Pool").addComponent<MoneyPool>();
    pool->moneyText = *label;
  });
  pool->AddMoney(1'000);
  std::vector<int> steps;
  // Runs eight frames more than needed, so a pool that counted past its target would add steps to
  // the list.
  for (int frame = 0; frame < 30; ++frame) {
    const int before = pool->GetMoney();
    menu.frame();
    if (pool->GetMoney() != before) steps.push_back(pool->GetMoney() - before);
  }
  std::vector<int> expected{225, 225, 225, 55, 55, 55, 55};
  expected.insert(expected.end(), 7, 13);
  expected.insert(expected.end(), 6, 2);
  expected.insert(expected.end(), {1, 1});
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(pool->GetMoney(), 1'000);
  EXPECT_EQ(label->text, "1000");
  // Adding to a pool at rest starts the count afresh at the large step: 500 left gives 225.
  pool->AddMoney(500);
  menu.frame();
  EXPECT_EQ(pool->GetMoney(), 1'225);
}

// Each pair of cases sits on a threshold. A step is taken while at least twice its size is left:
// 450 allows 225 and 449 only 55, and so on down to single coins. No label is attached, so
// counting must work without one.
TEST(MoneyPool, EachStepFollowsWhatIsLeftToCount) {
  testing::MenuTestScene menu;
  MoneyPool* pool = nullptr;
  menu.start([&](engine::Scene& scene) { pool = &scene.createObject("Pool").addComponent<MoneyPool>(); });
  const struct { int left; int step; } cases[] = {
      {450, 225}, {449, 55}, {110, 55}, {109, 13}, {26, 13}, {25, 2}, {4, 2}, {3, 1}, {1, 1},
  };
  for (const auto& c : cases) {
    while (pool->counting()) menu.frame();
    // The earlier amount has been counted out by now, so what is left is exactly the case's own
    // number.
    const int before = pool->GetMoney();
    pool->AddMoney(c.left);
    menu.frame();
    EXPECT_EQ(pool->GetMoney() - before, c.step) << c.left << " left";
  }
}

}  // namespace
}  // namespace blobfall

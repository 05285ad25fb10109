// Quick coins: a watched video pays the pressed button's amount in the next frame on the main
// thread; an early close pays nothing; no video shows the failure window and stops the game.

#include "services/earn_quick_cash.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/store/preference_store.h"
#include "engine/store/temp_folder.h"
#include "scenes/ad_windows.h"
#include "services/ad_fail.h"
#include "services/ad_fixture.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using engine::AdFill;
using testing::AdBench;
using testing::quickAds;
using testing_support::EngineFixture;

struct QuickCash {
  explicit QuickCash(AdFill fill) : bench(quickAds(fill)) {
    f.engine().setPreferenceStore(&prefs);
    f.engine().loadScene(1);
    frames(10);
  }
  void frames(int n) { framesWithAds(f, bench, n); }
  EarnQuickCash& cash() { return *f.scene().findAll<EarnQuickCash>().front(); }

  AdBench bench;
  blobfall::testing::TempFolder folder;
  engine::PreferenceStore prefs{folder.file("prefs.sqlite3")};
  EngineFixture f{[this](engine::Scene& scene) {
    auto& cash = scene.createObject("QuickCash").addComponent<EarnQuickCash>();
    cash.units = bench.units();
    cash.somethingWentWrongWindow = buildAdFailWindow(scene, nullptr);
  }};
};

TEST(EarnQuickCash, PaysTheButtonsAmountForAWatchedVideoOnly) {
  QuickCash q(AdFill::Always);
  q.prefs.setInt("TotalScore", 30);
  q.cash().AddCoins(100);
  q.bench.close(true);
  q.frames(6);
  EXPECT_EQ(q.prefs.getInt("TotalScore"), 130);
  q.frames(10);  // the next video loads after the close
  q.cash().AddCoins(50);
  ASSERT_EQ(q.bench.open.size(), 1u);
  q.bench.close(false);
  q.frames(6);
  EXPECT_EQ(q.prefs.getInt("TotalScore"), 130);
  EXPECT_EQ(q.cash().pendingCoins(), 0);
}

TEST(EarnQuickCash, NoVideoSaysSomethingWentWrongAndStopsTheGame) {
  QuickCash q(AdFill::Never);
  q.cash().AddCoins(100);
  EXPECT_TRUE(q.bench.open.empty());
  AdFail& window = *q.f.scene().find("AdFailWindow")->getComponent<AdFail>();
  EXPECT_TRUE(window.object().activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  window.DestroySelf();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(q.prefs.getInt("TotalScore"), 0);
}

}  // namespace
}  // namespace blobfall

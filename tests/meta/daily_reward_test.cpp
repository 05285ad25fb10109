// The daily reward: which replies open it and what they store, the date routine's log lines
// and its one request per run, a reply that outlives its menu, and the claim.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/net/loopback_server.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "meta/daily_reward.h"
#include "meta/daily_reward_note.h"
#include "meta/daily_reward_done.h"
#include "meta/daily_reward_opener.h"
#include "meta/date_reply.h"
#include "meta/format_number.h"
#include "meta/time_manager.h"
#include "play/control_names.h"
#include "support/menu_test_scene.h"
#include "scenes/menu_scene.h"

namespace blobfall {
namespace {

using testing_support::LoopbackServer;

// Points into the scene that buildOpener filled. A test that starts another scene needs a new rig
// from it before looking at the window again.
struct DailyRig {
  DailyRewardOpener* opener = nullptr;
  engine::SceneObject* window = nullptr;
};

// The window is hidden before the opener exists, so a window found active later was opened by it.
// With a null time there is no service behind the opener, and the test hands it dates through
// SetDate.
DailyRig buildOpener(engine::Scene& scene, TimeManager* time) {
  DailyRig rig;
  rig.window = &scene.createObject("DailyRewardScreen");
  rig.window->setActive(false);
  rig.opener = &scene.createObject("Manager").addComponent<DailyRewardOpener>();
  rig.opener->rewardWindow = *rig.window;
  rig.opener->timeManager = time;
  return rig;
}

// The three numbers as the preferences hold them, one key each. The cases use 0, 0, 0 for a first
// start, which is earlier than any real date.
struct Stored {
  int day, month, year;
};

void storeDate(testing::MenuTestScene& menu, Stored date) {
  menu.prefs.setInt("cDay", date.day);
  menu.prefs.setInt("cMonth", date.month);
  menu.prefs.setInt("cYear", date.year);
}

TEST(DailyRewardOpener, OpensOnlyForALaterValidDateAndStoresItAsGiven) {
  // The year decides first, then the month, then the day. So 1-1-2026 is later than 31-12-2025
  // although its day and month are smaller, and 30-5-2026 is earlier than 5-6-2026 although its
  // day is larger.
  const struct {
    Stored before;
    const char* reply;
    bool opens;
    Stored after;
  } cases[] = {
      {{0, 0, 0}, "18-12-2026", true, {18, 12, 2026}},         // first start
      {{18, 12, 2026}, "18-12-2026", false, {18, 12, 2026}},   // the same day again
      {{18, 12, 2026}, "19-12-2026", true, {19, 12, 2026}},    // the next day
      {{18, 12, 2026}, "17-12-2026", false, {18, 12, 2026}},   // back in time
      {{31, 12, 2025}, "1-1-2026", true, {1, 1, 2026}},        // a later year, whatever its month and day
      {{5, 6, 2026}, "1-7-2026", true, {1, 7, 2026}},          // a later month
      {{5, 6, 2026}, "30-5-2026", false, {5, 6, 2026}},        // an earlier month of the year
      {{0, 0, 0}, "32-13-2026", true, {32, 13, 2026}},         // no calendar check
      {{0, 0, 0}, "+5 - 3 - 2026", true, {5, 3, 2026}},        // signs and spaces
      {{0, 0, 0}, "5-3-2026-extra", true, {5, 3, 2026}},       // further parts are ignored
      {{0, 0, 0}, "18-12", false, {0, 0, 0}},                  // a part missing
      {{0, 0, 0}, "1-1-99999999999", false, {0, 0, 0}},        // a year beyond 32 bits
      {{0, 0, 0}, "1-x-2026", false, {0, 0, 0}},               // not a number
      {{0, 0, 0}, "", false, {0, 0, 0}},                       // nothing
  };
  for (const auto& c : cases) {
    testing::MenuTestScene menu;
    storeDate(menu, c.before);
    DailyRig rig;
    menu.start([&](engine::Scene& scene) { rig = buildOpener(scene, nullptr); });
    menu.frame();
    // Capturing begins after the start and the first frame, so only lines written by SetDate
    // count.
    engine::LogCapture log;
    rig.opener->SetDate(c.reply);
    // The window, the log line and the stored date change together or not at all. A refused reply
    // such as "18-12" must not leave its readable day and month behind.
    EXPECT_EQ(rig.window->activeSelf(), c.opens) << c.reply;
    EXPECT_EQ(log.contains("Activating rewards!"), c.opens) << c.reply;
    EXPECT_EQ(menu.prefs.getInt("cDay"), c.after.day) << c.reply;
    EXPECT_EQ(menu.prefs.getInt("cMonth"), c.after.month) << c.reply;
    EXPECT_EQ(menu.prefs.getInt("cYear"), c.after.year) << c.reply;
  }
}

// White space may surround the number but not split it, and a sign must touch its digits:
// "\t+5\r\n" gives 5, while "- 5" gives nothing. Values that do not fit an int are refused and not
// clamped. The smallest int is written as -2147483647 - 1 because 2147483648 is not an int literal
// where int has 32 bits.
TEST(DateReply, WholeNumbersFollowTheGameFormat) {
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {{"0", 0},           {"2026", 2026},       {" 7 ", 7},          {"\t+5\r\n", 5},  {"-3", -3},
               {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"2147483648", std::nullopt},
               {"", std::nullopt}, {"+", std::nullopt},  {"- 5", std::nullopt}, {"5 5", std::nullopt},
               {"0x10", std::nullopt}, {"1.0", std::nullopt}, {"\xd9\xa3", std::nullopt}};
  // Comparing optionals keeps refused text apart from a real zero: "0" must give 0, and an empty
  // text no value.
  for (const auto& c : cases) EXPECT_EQ(parseWholeNumber(c.text), c.value) << '"' << c.text << '"';
  // Separators are dropped. An empty text still gives one empty part, so the result has a first
  // element to look at.
  EXPECT_EQ(splitAt("a/b/c", '/'), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(splitAt("", '/'), (std::vector<std::string>{""}));
}

// Runs frames until the run's request has been answered and handed on; the request's own
// deadline ends every wait, the count only guards against a fetcher that never settles.
int framesUntilSettled(testing::MenuTestScene& menu, const engine::LogCapture& log) {
  // Waits for the date line because it is logged for failed requests too, not just for good
  // replies. The capture must therefore exist before the request can end, or the line is missed
  // and the loop runs to its full count.
  int frames = 0;
  for (; frames < 20000000 && !log.contains("The date is : "); ++frames) {
    menu.frame();
    // Gives the threads that serve and fetch the reply a chance to run between frames.
    std::this_thread::yield();
  }
  // One more frame lets the opener act on what has just been logged. It is not part of the
  // returned count.
  menu.frame();
  return frames;
}

TEST(TimeManager, LogsTheReplyAndHandsItsDateToTheOpener) {
  LoopbackServer server(LoopbackServer::Kind::Reply, "5-3-2026/12:00:00");
  // Starts before the TimeManager is made, so a line logged by its constructor is caught as well.
  engine::LogCapture log;
  // Declared before the menu and so destroyed after it: the opener in the menu's scene is given a
  // pointer to this object.
  TimeManager time(server.url());
  testing::MenuTestScene menu;
  DailyRig rig;
  menu.start([&](engine::Scene& scene) { rig = buildOpener(scene, &time); });
  framesUntilSettled(menu, log);
  for (const char* line : {"TimeManager script is Ready.", "connecting to php", "got the php information",
                           "The date is : 5-3-2026", "The time is : 12:00:00", "Activating rewards!"})
    EXPECT_TRUE(log.contains(line)) << line;
  EXPECT_TRUE(rig.window->activeSelf());
  EXPECT_EQ(menu.prefs.getInt("cDay"), 5);
  EXPECT_EQ(menu.prefs.getInt("cMonth"), 3);
  EXPECT_EQ(menu.prefs.getInt("cYear"), 2026);
}

TEST(TimeManager, NoServiceAReplyWithoutSlashOrAFailureOpensNothing) {
  // The date itself is valid, so the missing "/" alone must keep the window shut. The text is
  // still logged as the date.
  LoopbackServer noSlash(LoopbackServer::Kind::Reply, "18-12-2026");
  // The body is a complete reply of 19 bytes, matching its Content-Length, so only the status 500
  // makes this a failure.
  LoopbackServer failing(LoopbackServer::Kind::Raw, "HTTP/1.1 500 Oops\r\nContent-Length: 19\r\n\r\n18-12-2026/09:00:00");
  const struct {
    std::string url;
    const char* dateLine;
    // Separates failed requests from odd replies: a missing address or a status 500 logs "Error",
    // a reply without "/" does not.
    bool error;
  } cases[] = {{"", "The date is : ", true},
               {noSlash.url(), "The date is : 18-12-2026", false},
               {failing.url(), "The date is : 18-12-2026", true}};
  for (const auto& c : cases) {
    engine::LogCapture log;
    TimeManager time(c.url);
    testing::MenuTestScene menu;
    DailyRig rig;
    menu.start([&](engine::Scene& scene) { rig = buildOpener(scene, &time); });
    framesUntilSettled(menu, log);
    EXPECT_TRUE(log.contains("connecting to php")) << c.url;
    EXPECT_TRUE(log.contains(c.dateLine)) << c.url;
    EXPECT_EQ(log.contains("Error"), c.error) << c.url;
    EXPECT_FALSE(log.contains("The time is : ")) << c.url;
    EXPECT_FALSE(rig.window->activeSelf()) << c.url;
    // Asks for the key and not its value, since a refused reply must write nothing, not even a
    // zero.
    EXPECT_FALSE(menu.prefs.hasKey("cYear")) << c.url;
  }
}

TEST(TimeManager, AReplyThatTricklesPastTheDeadlineIsAnError) {
  LoopbackServer server(LoopbackServer::Kind::Trickle, "24-12-2026/09:05:00");
  // The gaps are much shorter than the deadline set below. A limit that began again with each
  // piece would never run out, so this passes only if the 200 ms cover the reply as a whole; no
  // more than six gaps of 30 ms fit into them.
  server.trickleGap = std::chrono::milliseconds(30);
  engine::LogCapture log;
  TimeManager time(server.url(), {std::chrono::milliseconds(200), 4096});
  testing::MenuTestScene menu;
  DailyRig rig;
  menu.start([&](engine::Scene& scene) { rig = buildOpener(scene, &time); });
  const int frames = framesUntilSettled(menu, log);
  EXPECT_GT(frames, 1) << "the frames went on while the reply trickled";
  EXPECT_TRUE(log.contains("Error"));
  EXPECT_TRUE(log.contains("no whole reply within 200 ms"));
  EXPECT_FALSE(rig.window->activeSelf());
}

TEST(TimeManager, AsksOncePerRunAndKeepsALateReplyForTheNextMenu) {
  LoopbackServer server(LoopbackServer::Kind::Held, "24-12-2026/09:05:00");
  engine::LogCapture log;
  // One object serves all the scenes started below. It keeps the request and its reply, which is
  // how the reply can outlive the menu that asked for it.
  TimeManager time(server.url());
  testing::MenuTestScene menu;
  menu.start([&](engine::Scene& scene) { buildOpener(scene, &time); });
  while (server.requests() == 0) menu.frame();
  menu.frame();
  // The player leaves the menu before the reply comes.
  menu.start([](engine::Scene& scene) { scene.createObject("Level"); }, 1);
  server.release();
  // The reply may arrive in this frame or later. The level has no opener to take it, so it must be
  // kept in either case.
  menu.frame();
  DailyRig rig;
  menu.start([&](engine::Scene& scene) { rig = buildOpener(scene, &time); });
  // If the date line was logged during the level, the wait ends at once and only its closing frame
  // runs, which must be enough for the new opener to get the date.
  framesUntilSettled(menu, log);
  EXPECT_TRUE(rig.window->activeSelf());
  EXPECT_EQ(menu.prefs.getInt("cDay"), 24);
  // A third menu of the same run neither asks again nor opens again.
  menu.prefs.deleteAll();
  // With the stored date deleted, a reply handed on again would count as later and open the
  // window. A closed window therefore shows that nothing was handed over, not merely that the date
  // was old.
  menu.start([&](engine::Scene& scene) { rig = buildOpener(scene, &time); });
  for (int i = 0; i < 5; ++i) menu.frame();
  EXPECT_FALSE(rig.window->activeSelf());
  EXPECT_EQ(server.requests(), 1);
  EXPECT_EQ(log.count("connecting to php"), 1);
}

TEST(DailyReward, EachClaimPaysFiveHundredToFourThousandNineHundredAndNinetyNine) {
  testing::MenuTestScene menu;
  menu.prefs.setInt("TotalScore", 100);
  DailyReward* reward = nullptr;
  engine::Text* label = nullptr;
  engine::SceneObject* result = nullptr;
  menu.start([&](engine::Scene& scene) {
    engine::SceneObject& screen = scene.createObject("DailyRewardScreen");
    reward = &screen.addComponent<DailyReward>();
    result = &scene.createObject("Result", &screen);
    label = &result->addComponent<engine::Text>();
    result->setActive(false);
    reward->mText = *label;
    reward->rewardWindow = *result;
  });
  long long paid = 0;
  // ClaimDaily does not refuse a repeated claim; the menu keeps to one by disabling its button.
  // DailyClaimed holds the latest amount and not a sum, while TotalScore grows with each claim.
  for (int claim = 0; claim < 200; ++claim) {
    const int amount = reward->ClaimDaily();
    ASSERT_GE(amount, DailyReward::kLeast);
    ASSERT_LE(amount, DailyReward::kMost);
    EXPECT_EQ(menu.prefs.getInt("DailyClaimed"), amount);
    EXPECT_EQ(label->text, FormatNumber(amount, playerLocale()));
    paid += amount;
  }
  EXPECT_TRUE(result->activeSelf());
  EXPECT_EQ(menu.prefs.getInt("TotalScore"), 100 + paid);
}

TEST(DailyReward, BothEndsOfTheRangeCanBePaid) {
  testing::MenuTestScene menu;
  DailyReward* reward = nullptr;
  // Neither the label nor the result window is set here, so ClaimDaily must also pay without them.
  menu.start([&](engine::Scene& scene) { reward = &scene.createObject("Screen").addComponent<DailyReward>(); });
  for (const int end : {DailyReward::kLeast, DailyReward::kMost}) {
    // The first seed on which the shared source's first draw over the range is that end.
    std::uint64_t seed = 1;
    // The upper bound of range is exclusive, hence kMost + 1. The search has no limit of its own:
    // it ends because some seed gives the wanted end, and would run on if the source could not
    // reach it.
    for (;; ++seed) {
      engine::Random::seed(seed);
      if (engine::Random::range(DailyReward::kLeast, DailyReward::kMost + 1) == end) break;
    }
    // Rewinds the source, as the search has used up the first draw. The match holds only while
    // ClaimDaily draws first and over the same bounds, so an extra draw before it would break this
    // test.
    engine::Random::seed(seed);
    EXPECT_EQ(reward->ClaimDaily(), end) << "seed " << seed;
  }
}

// What the Daily page says of the next gift, from the stored date and today's claim.
TEST(DailyRewardNote, SaysTheDayAfterTheStoredDate) {
  // A fixed locale keeps the expected text the same on every machine.
  const std::locale classic = std::locale::classic();
  // The next day must roll over months and leap years: 28 February leads to the 29th in 2028,
  // which divides by 4, but to 1 March in 2027. A claimed amount of 0 gives the wording without
  // coins, and a date outside the calendar, such as 32-13-2026, leaves out the named day.
  const struct {
    int day, month, year, claimed;
    const char* text;
  } cases[] = {
      {0, 0, 0, 0, "Your first gift opens as the game starts."},
      {4, 1, 2027, 3701, "Today's gift: 3,701 coins.\nThe next one comes tomorrow, 5 January."},
      {31, 12, 2026, 0, "Today's gift has been opened.\nThe next one comes tomorrow, 1 January."},
      {28, 2, 2028, 500, "Today's gift: 500 coins.\nThe next one comes tomorrow, 29 February."},
      {28, 2, 2027, 500, "Today's gift: 500 coins.\nThe next one comes tomorrow, 1 March."},
      // The service's date is stored as it came, calendar or not.
      {32, 13, 2026, 0, "Today's gift has been opened.\nThe next one comes tomorrow."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DailyRewardNote::textFor(c.day, c.month, c.year, c.claimed, classic), c.text)
        << c.day << "-" << c.month << "-" << c.year;
}

TEST(DailyReward, CoinsStopAtTheTopOfTheRange) {
  testing::MenuTestScene menu;
  menu.prefs.setInt("TotalScore", 2147483647 - 100);  // less than the smallest gift below the top
  DailyReward* reward = nullptr;
  menu.start([&](engine::Scene& scene) { reward = &scene.createObject("Screen").addComponent<DailyReward>(); });
  // The score starts at 2147483547, so any gift would carry it past the largest int. The sum has
  // to be limited without overflowing on the way, and the player keeps the top value instead of a
  // negative one.
  reward->ClaimDaily();
  EXPECT_EQ(menu.prefs.getInt("TotalScore"), 2147483647);
}

}  // namespace
}  // namespace blobfall

namespace blobfall {
namespace {

// Runs the whole path in the real menu scene: the reply opens the gift, Claim pays, and Collect
// closes the screen and brings the main screen back.
TEST(DailyRewardScreen, TheMenuOpensTheGiftWhichPaysOnceAndCloses) {
  LoopbackServer server(LoopbackServer::Kind::Reply, "24-12-2026/09:05:00");
  TimeManager time(server.url());
  testing::MenuTestScene menu;
  menu.prefs.setInt("tutorial", 1);
  menu.prefs.setInt("Wins", 1);
  engine::LogCapture log;
  engine::Scene& scene = menu.start([&](engine::Scene& s) { buildMenuScene(s, {.timeManager = &time}); });
  framesUntilSettled(menu, log);
  engine::SceneObject& screen = *scene.find("DailyRewardScreen");
  ASSERT_TRUE(screen.activeSelf());
  EXPECT_FALSE(scene.find("MainScreen")->activeSelf()) << "nothing beneath takes a finger";
  auto& claim = *scene.find(kDailyClaimButton)->getComponent<engine::Button>();
  claim.click();
  const int paid = menu.prefs.getInt("TotalScore");
  EXPECT_GE(paid, DailyReward::kLeast);
  EXPECT_FALSE(claim.interactable);
  // A button that is not interactable must swallow the click, as ClaimDaily itself would pay
  // again.
  claim.click();
  EXPECT_EQ(menu.prefs.getInt("TotalScore"), paid) << "one claim per gift";
  EXPECT_EQ(scene.find("DailyRewardResult")->findChild("Amount")->getComponent<engine::Text>()->text,
            FormatNumber(paid, playerLocale()));
  // "Collect" comes where "Claim" was: the second tap of a double tap on the claim, and taps
  // while the present opens, leave the coins on show.
  auto& collect = *scene.find(kDailyCollectButton)->getComponent<engine::Button>();
  // Collect is clicked before each of 40 frames and must ignore them all, then has to work after
  // 20 more. The delay before it answers may be changed only within that span, or this test must
  // change with it.
  for (int frame = 0; frame < 40; ++frame) {
    collect.click();
    menu.frame();
  }
  EXPECT_TRUE(screen.activeSelf());
  for (int frame = 0; frame < 20; ++frame) menu.frame();
  collect.click();
  menu.frame();
  EXPECT_FALSE(screen.activeSelf());
  EXPECT_TRUE(scene.find("MainScreen")->activeSelf());
}

}  // namespace
}  // namespace blobfall

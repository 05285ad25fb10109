// The built program, run as a player or a script would run it.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../engine/render/png_size.h"
#include "engine/net/loopback_server.h"
#include "engine/store/foreign_lock.h"
#include "support/file_size_limit.h"

namespace {

// exitCode stays -1 for a program that did not end by itself, for example one stopped by a signal.
struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    // The process id too: two checkouts may run the suite on one machine at once.
    folder = std::filesystem::temp_directory_path() /
             ("blobfall-program-" + std::to_string(::getpid()) + "-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~ProgramTest() override { std::filesystem::remove_all(folder); }

  // Runs the binary with `args` (already quoted as needed), no display, output captured; a
  // run that takes longer than `seconds` is stopped and ends with 124.
  Outcome run(const std::string& args, int seconds = 120) const {
    const auto out = folder / "stdout.txt";
    const auto err = folder / "stderr.txt";
    const int status = std::system(command(args, seconds).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
  }
  std::string command(const std::string& args, int seconds = 120) const {
    return "timeout " + std::to_string(seconds) + " env -u DISPLAY -u WAYLAND_DISPLAY '" +
           std::string(BLOBFALL_BINARY) + "' " + args + " >'" + (folder / "stdout.txt").string() + "' 2>'" +
           (folder / "stderr.txt").string() + "'";
  }
  std::string dataArg(const std::string& name = "data") const {
    return "--data-dir '" + (folder / name).string() + "'";
  }

  static nlohmann::json lastLineJson(const std::string& out) {
    // The summary is the last line, whatever was printed before it. A line that is no JSON throws,
    // and that fails the test.
    std::string text = out;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return nlohmann::json::parse(text.substr(text.rfind('\n') + 1));
  }
  std::filesystem::path folder;
};

TEST_F(ProgramTest, HelpAndVersionPrintToStdoutAndSucceed) {
  const Outcome help = run("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: blobfall"), std::string::npos);
  EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos);
  EXPECT_NE(help.out.find("3 --play-levels ran out of frames"), std::string::npos) << "the exit codes are listed";
  EXPECT_NE(help.out.find("sandbox scenes (--scene sandbox:NAME):"), std::string::npos);
  for (const char* sandbox : {"blob,", "levelselect,", "settings,", "endscreen-lost,"})
    EXPECT_NE(help.out.find(sandbox), std::string::npos) << sandbox;
  EXPECT_NE(help.out.find("4 the game is already running"), std::string::npos);
  EXPECT_NE(help.out.find("5 progress of the run could not be saved"), std::string::npos);
  const Outcome version = run("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "blobfall " BLOBFALL_VERSION "\n");
}

TEST_F(ProgramTest, BadArgumentsExitWithTwoAndExplain) {
  for (const std::string args : {"--frames nope", "--wobble", "--scene sandbox:no-such-sandbox", "--scene 999",
                                  "--level 0", "--level 100001", "--level 2147483647",
                                  "--date-service http://127.0.0.1:99999/", "--date-service http://127.0.0.1:0/",
                                  "--date-service http://:80/"}) {
    const Outcome bad = run(args + " " + dataArg());
    EXPECT_EQ(bad.exitCode, 2) << args;
    EXPECT_NE(bad.err.find("blobfall: "), std::string::npos) << args;
    EXPECT_NE(bad.err.find("usage: blobfall"), std::string::npos) << args;
    EXPECT_EQ(bad.out, "") << args;
  }
}

TEST_F(ProgramTest, HeadlessRunEndsWithAReproducibleJsonSummary) {
  const std::string args = "--headless --scene 1 --frames 30 --fixed-dt 0.02 --seed 5 ";
  const Outcome first = run(args + dataArg());
  ASSERT_EQ(first.exitCode, 0) << first.err;
  nlohmann::json a = lastLineJson(first.out);
  EXPECT_EQ(a["frames"], 30);
  EXPECT_NEAR(a["sim_seconds"].get<double>(), 0.6, 1e-4);
  EXPECT_GE(a["wall_seconds"].get<double>(), 0.0);
  EXPECT_EQ(a["saves_writable"], true);
  EXPECT_TRUE(std::filesystem::exists(folder / "data" / "blobfall.log")) << "the data folder is made and holds the log";
  // A fresh player: the first run left progress and a saved map behind in its folder.
  nlohmann::json b = lastLineJson(run(args + dataArg("other")).out);
  a.erase("wall_seconds");
  b.erase("wall_seconds");
  EXPECT_EQ(a, b);
}

// Both runs use the same data folder and arguments, so the second has to go on from the level the
// first one saved.
TEST_F(ProgramTest, LevelsPlayedFromTheMenuCarryTheProgressIntoTheNextRun) {
  const std::string args = "--headless --autoplay --from-menu --play-levels 2 --fixed-dt 0.0166667 --seed 5 " + dataArg();
  const Outcome first = run(args);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const nlohmann::json a = lastLineJson(first.out);
  ASSERT_EQ(a["levels_played"], 2) << first.err;
  // Each win leads on to the next level; a loss is played again.
  const int won = a["levels_won"];
  // A fresh folder starts at level 1: one win and one loss give level 2 and one win. The checks
  // are written in terms of `won`, so they hold however the bot fares.
  EXPECT_EQ(a["currlv"], 1 + won);
  EXPECT_EQ(a["wins"], won);
  EXPECT_EQ(a["map_setting"], 0);
  const nlohmann::json b = lastLineJson(run(args).out);
  ASSERT_EQ(b["levels_played"], 2);
  EXPECT_EQ(b["currlv"], a["currlv"].get<int>() + b["levels_won"].get<int>());
  EXPECT_EQ(b["wins"], won + b["levels_won"].get<int>());

  // Frames that run out before the levels are played end the run with a code of its own.
  const Outcome cut = run("--headless --autoplay --from-menu --play-levels 2 --frames 60 " + dataArg("cut"));
  // 60 frames are spent before a level is over; 3 is the code the help text lists for this.
  EXPECT_EQ(cut.exitCode, 3) << cut.err;
  EXPECT_EQ(lastLineJson(cut.out)["levels_played"], 0);
  EXPECT_NE(cut.err.find("its frames were spent"), std::string::npos);

  // Uses the folder with saved progress again, to show that --level takes precedence over the
  // stored level.
  const Outcome chosen = run("--headless --scene 1 --level 12 --frames 2 " + dataArg());
  ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
  EXPECT_EQ(lastLineJson(chosen.out)["currlv"], 12);
}

// Does not pass --headless: run() has removed the display variables, so the program must choose
// this mode itself and say so on stderr.
TEST_F(ProgramTest, NoDisplayMeansHeadless) {
  const Outcome plain = run("--frames 2 " + dataArg());
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(lastLineJson(plain.out)["frames"], 2);
  EXPECT_NE(plain.err.find("headless"), std::string::npos);
}

// The first picture has the default size and the second follows --window. Both go to the same
// path, so the second check also needs the old file to be replaced.
TEST_F(ProgramTest, ScreenshotWritesAPngOfTheViewport) {
  const auto png = folder / "shot.png";
  const Outcome shot = run("--headless --frames 3 --screenshot '" + png.string() + "' " + dataArg());
  ASSERT_EQ(shot.exitCode, 0) << shot.err;
  EXPECT_EQ(testing_png::pngSize(png), std::make_pair(540, 960));
  const Outcome tall = run("--headless --frames 3 --window 1080x1920 --screenshot '" + png.string() + "' " + dataArg());
  ASSERT_EQ(tall.exitCode, 0) << tall.err;
  EXPECT_EQ(testing_png::pngSize(png), std::make_pair(1080, 1920));
}

// Builds its own command because run() removes the display that xvfb-run provides. Both output
// streams go into one file, which is also the failure message. The virtual screen of 1280 by 1024
// has room for the whole 540 by 960 window.
TEST_F(ProgramTest, WindowedScreenshotUnderAVirtualDisplay) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const auto png = folder / "window.png";
  const std::string command = "timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24' '" + std::string(BLOBFALL_BINARY) +
                              "' --frames 5 --screenshot '" + png.string() + "' " + dataArg() + " >'" +
                              (folder / "out.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << slurp(folder / "out.txt");
  EXPECT_NE(slurp(folder / "out.txt").find("windowed"), std::string::npos);
  EXPECT_EQ(testing_png::pngSize(png), std::make_pair(540, 960));
}

std::map<std::string, std::string> savedFiles(const std::filesystem::path& data) {
  std::map<std::string, std::string> files;
  for (const char* name : {"prefs.sqlite3", "levels.mobru", "previousMap.mobru", "items.mobru"})
    files[name] = slurp(data / name);
  return files;
}

// A player at level 5 whose preference database another program holds: the game plays on
// from level 5, says it cannot save, leaves every save file as it was, and the flow bot does
// not press claims that the store refuses.
TEST_F(ProgramTest, ADatabaseHeldByAnotherProgramIsPlayedFromAndNotWritten) {
  const std::string progress = "--headless --autoplay --seed 5 --fixed-dt 0.0166667 " + dataArg();
  ASSERT_EQ(run("--scene 1 --level 5 --frames 30 " + progress).exitCode, 0);
  ASSERT_EQ(run("--scene 0 --frames 2 " + progress).exitCode, 0);  // the menu records level 1
  const std::filesystem::path data = folder / "data";
  const auto before = savedFiles(data);
  ASSERT_FALSE(before.at("previousMap.mobru").empty());
  ASSERT_FALSE(before.at("levels.mobru").empty());

  blobfall::testing::ForeignLock lock((data / "prefs.sqlite3").string(), {"BEGIN EXCLUSIVE"});
  ASSERT_TRUE(lock.ok());
  // Three levels, so missions and gifts come due that the store would refuse to pay.
  const Outcome played = run("--from-menu --play-levels 3 " + progress);
  ASSERT_EQ(played.exitCode, 0) << played.err;
  const nlohmann::json summary = lastLineJson(played.out);
  EXPECT_EQ(summary["levels_played"], 3);
  EXPECT_EQ(summary["missions_claimed"], 0);
  EXPECT_EQ(summary["saves_writable"], false);
  EXPECT_GE(summary["currlv"].get<int>(), 5) << "not started over as a new player";
  EXPECT_NE(played.err.find("cannot be opened for writing"), std::string::npos);
  EXPECT_EQ(savedFiles(data), before);
}

// The lock belongs to a game started on the same folder before; this process stands in for it.
TEST_F(ProgramTest, ASecondGameOnTheSameFolderSaysSoAndEnds) {
  const std::filesystem::path data = folder / "data";
  std::filesystem::create_directories(data);
  const int held = ::open((data / "blobfall.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  const Outcome second = run("--headless --frames 2 " + dataArg());
  EXPECT_EQ(second.exitCode, 4);
  EXPECT_NE(second.err.find("the game is already running with the data folder " + data.string()), std::string::npos)
      << second.err;
  EXPECT_EQ(second.out, "");
  EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite3")) << "it touched nothing";
  ::close(held);
  EXPECT_EQ(run("--headless --frames 2 " + dataArg()).exitCode, 0) << "the folder is free again";
}

// A FIFO blocks whoever opens it until someone opens the other end; none of these may.
TEST_F(ProgramTest, AFifoInPlaceOfASaveFileOrTheLogHoldsNothingUp) {
  for (const char* name : {"levels.mobru", "previousMap.mobru", "items.mobru", "blobfall.log"}) {
    const std::string dir = std::string("fifo-") + name;
    std::filesystem::create_directories(folder / dir);
    ASSERT_EQ(::mkfifo((folder / dir / name).c_str(), 0600), 0);
    for (const char* start : {"--from-menu", "--scene 1 --level 5"}) {
      const Outcome run1 = run(std::string("--headless --frames 20 ") + start + " " + dataArg(dir), 20);
      EXPECT_EQ(run1.exitCode, 0) << name << " " << start << ": " << run1.err;
    }
    const bool isLog = std::string(name) == "blobfall.log";
    if (isLog) {
      EXPECT_NE(slurp(folder / "stderr.txt").find("not a regular file"), std::string::npos);
    }
    struct stat info {};
    EXPECT_TRUE(::stat((folder / dir / name).c_str(), &info) == 0 && (S_ISFIFO(info.st_mode) || !isLog)) << name;
  }
}

// Files and links a hostile folder or a careless user leaves where the game keeps its own:
// none stops the game, holds it up or leads its writes outside the folder.
TEST_F(ProgramTest, HostileEntriesInTheDataFolderNeitherStopNorHoldUpTheGame) {
  const std::filesystem::path outside = folder / "passwd";
  const struct {
    const char* name;
    const char* entry;  // "dir", "fifo" or "link" (to `outside`)
  } cases[] = {{"settings.json", "dir"}, {"settings.json", "fifo"}, {"social_report.txt", "fifo"},
               {"social_report.txt", "link"}, {"blobfall.log", "link"}};
  for (const auto& c : cases) {
    const std::string what = std::string(c.name) + " as a " + c.entry;
    std::ofstream(outside) << "root:x:0:0\n";
    const std::filesystem::path data = folder / "data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::filesystem::path entry = data / c.name;
    if (std::string(c.entry) == "dir") std::filesystem::create_directory(entry);
    if (std::string(c.entry) == "fifo") {
      ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0);
    }
    if (std::string(c.entry) == "link") std::filesystem::create_symlink(outside, entry);
    // Levels from the menu: long enough for the social SDK to start and report again and again.
    const Outcome played =
        run("--headless --autoplay --from-menu --play-levels 10 --fixed-dt 0.0166667 --seed 5 " + dataArg(), 60);
    EXPECT_EQ(played.exitCode, 0) << what << ": " << played.err;
    EXPECT_EQ(slurp(outside), "root:x:0:0\n") << what;
    EXPECT_NE(played.err.find("warning: "), std::string::npos) << what << ": the player is told";
  }
}

// A player's progress that the store could not write before the end (here the disk is full
// at the store's log) is named on the terminal and in the log, and the run does not succeed.
TEST_F(ProgramTest, ProgressTheStoreCannotSaveBeforeTheEndIsNamedAndTheRunFails) {
  const std::string play =
      command("--headless --autoplay --from-menu --play-levels 2 --fixed-dt 0.0166667 --seed 5 " + dataArg());
  const int code = blobfall::testing::exitCodeUnderFileSizeLimit(64 * 1024, [&play] {
    const int status = std::system(play.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
  });
  EXPECT_EQ(code, 5);
  const std::string err = slurp(folder / "stderr.txt");
  EXPECT_NE(err.find("writes are kept and tried again"), std::string::npos) << "said at once, not only at the end";
  const std::string lost = "error: the progress of this run was not saved: level ";
  EXPECT_NE(err.find(lost), std::string::npos) << err;
  EXPECT_NE(slurp(folder / "data" / "blobfall.log").find(lost), std::string::npos);
  const nlohmann::json summary = lastLineJson(slurp(folder / "stdout.txt"));
  EXPECT_EQ(summary["levels_played"], 2);
  EXPECT_EQ(summary["saves_writable"], false);
}

// A target that is not a regular file (as /dev/full is) is refused, never replaced.
TEST_F(ProgramTest, AScreenshotOntoAFifoIsRefused) {
  const auto fifo = folder / "shot.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const Outcome shot = run("--headless --frames 3 --screenshot '" + fifo.string() + "' " + dataArg(), 30);
  EXPECT_EQ(shot.exitCode, 1);
  EXPECT_NE(shot.err.find("not a regular file"), std::string::npos) << shot.err;
  struct stat info {};
  EXPECT_TRUE(::lstat(fifo.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
}

// A slow date service holds the bot at the menu; those frames leave the levels' budget whole.
TEST_F(ProgramTest, FramesSpentWaitingForTheDateDoNotCountAgainstTheBudget) {
  testing_support::LoopbackServer server(testing_support::LoopbackServer::Kind::Held, "24-12-2026/09:05:00");
  const Outcome played = run("--headless --autoplay --from-menu --play-levels 1 --frames 6000 --fixed-dt 0.0166667 "
                             "--seed 5 --date-service '" + server.url() + "' " + dataArg());
  server.release();
  EXPECT_EQ(played.exitCode, 0) << played.err;
  const nlohmann::json summary = lastLineJson(played.out);
  EXPECT_EQ(summary["levels_played"], 1);
  EXPECT_GT(summary["date_wait_frames"].get<long long>(), 0);
}

// Root writes past every permission, but not past a file size limit: a full disk.
TEST_F(ProgramTest, AScreenshotThatCannotBeWrittenWholeFailsAndLeavesNothing) {
  const auto png = folder / "shots" / "shot.png";
  std::filesystem::create_directories(png.parent_path());
  const std::string shot = command("--headless --frames 3 --screenshot '" + png.string() + "' " + dataArg());
  const int code = blobfall::testing::exitCodeUnderFileSizeLimit(16 * 1024, [&shot] {
    const int status = std::system(shot.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
  });
  EXPECT_EQ(code, 1);
  EXPECT_NE(slurp(folder / "stderr.txt").find("cannot write screenshot"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(png.parent_path())) << "no picture cut short, no temporary file";
}

}  // namespace

// The terminal gets the start line, warnings and errors; the log file every line; --verbose
// puts every line on the terminal as well.
TEST_F(ProgramTest, TheTerminalShowsTheStartLineWarningsAndErrorsAndTheLogFileEverything) {
  auto lines = [](const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
  };
  const std::string args = "--headless --scene 1 --autoplay --frames 900 --fixed-dt 0.0166667 --seed 7 ";
  const Outcome quiet = run(args + dataArg());
  ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
  const std::vector<std::string> err = lines(quiet.err);
  ASSERT_FALSE(err.empty());
  EXPECT_EQ(err[0].rfind("blobfall " BLOBFALL_VERSION ", headless, data in ", 0), 0u) << err[0];
  for (std::size_t i = 1; i < err.size(); ++i)
    EXPECT_TRUE(err[i].starts_with("warning: ") || err[i].starts_with("error: ")) << err[i];
  const std::string log = slurp(folder / "data" / "blobfall.log");
  for (const std::string& line : err) EXPECT_NE(log.find(line + "\n"), std::string::npos) << line;
  const std::string chatter = "Hello world from screen resizer coin";
  EXPECT_NE(log.find(chatter), std::string::npos) << "the per-coin line is in the file";

  // The file folds a run of one line into the line and its count.
  const Outcome verbose = run(args + "--verbose " + dataArg("verbose"));
  ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
  std::vector<std::string> folded;
  int repeats = 0;
  for (const std::string& line : lines(verbose.err)) {
    if (!folded.empty() && line == folded.back()) {
      ++repeats;
      continue;
    }
    if (repeats > 0) folded.push_back("… repeated " + std::to_string(repeats) + " times");
    repeats = 0;
    folded.push_back(line);
  }
  if (repeats > 0) folded.push_back("… repeated " + std::to_string(repeats) + " times");
  EXPECT_EQ(folded, lines(slurp(folder / "verbose" / "blobfall.log")));
}

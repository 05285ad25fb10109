#pragma once
// The real game run headless from the menu against a date service, with its log and
// summary: what the daily reward does when a real peer answers.

#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/store/temp_folder.h"
#include "support/child_process.h"

namespace testing_support {

struct GameRun {
  int status = -1;
  std::string summary;  // the last line of standard output
  std::string log;      // what the run added to the log file of its data folder

  bool exitedCleanly() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
  bool logs(const std::string& text) const { return log.find(text) != std::string::npos; }
};

/// Runs `blobfall --from-menu --headless --frames FRAMES --date-service URL --data-dir DATA`
/// (without `--date-service` when `url` is empty).
inline GameRun runGame(const std::string& url, const std::string& data, long long frames) {
  blobfall::testing::TempFolder logs;
  GameRun run;
  std::string out;
  const std::string logPath = data + "/blobfall.log";
  const std::streamoff before = std::ifstream(logPath, std::ios::ate).tellg();
  {
    std::vector<std::string> args{"--from-menu", "--headless", "--frames", std::to_string(frames), "--data-dir", data};
    if (!url.empty()) args.insert(args.end(), {"--date-service", url});
    ChildProcess game(BLOBFALL_BINARY, args, logs.file("stderr.txt"));
    while (game.readUntil(ChildProcess::Clock::time_point::max(), out)) {
    }
    run.status = game.wait();
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  run.summary = out.substr(out.rfind('\n') + 1);  // the summary holds objects of its own
  std::ifstream file(logPath);
  file.seekg(std::max<std::streamoff>(before, 0));
  run.log.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return run;
}

}  // namespace testing_support

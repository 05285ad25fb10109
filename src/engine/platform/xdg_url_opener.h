#pragma once
// Opens URLs with the desktop's opener (`xdg-open`), started directly with the URL as its
// one argument, never through a shell, so no character of a link can become a command. A
// watcher thread per started opener waits for it to exit and logs a refusal (no handler for
// the link's scheme) without holding up the frame.

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/url_opener.h"

namespace engine {

class XdgUrlOpener : public UrlOpener {
 public:
  /// `program` is looked up on PATH.
  explicit XdgUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  /// Stops watching; openers still running are left to finish on their own.
  ~XdgUrlOpener() override = default;

  bool open(const std::string& url) override;

 private:
  struct Watcher {
    std::shared_ptr<std::atomic<bool>> done;
    std::jthread thread;
  };
  std::string program_;
  std::vector<Watcher> watchers_;  // last: stopped and joined before the rest goes
};

}  // namespace engine

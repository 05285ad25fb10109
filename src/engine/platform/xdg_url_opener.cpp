/*
 * `open` spawns the opener and returns without waiting for it; a `jthread` then polls the child
 * through `watch` until it exits or a stop is requested. The thread sets a shared flag as its last
 * act, and the next successful spawn erases the flagged watchers, which joins their threads.
 */
#include "engine/platform/xdg_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace engine {
namespace {

/// How often a watcher looks whether its opener has exited.
constexpr std::chrono::milliseconds kWatchInterval{50};

void watch(const std::stop_token& stop, pid_t child, const std::string& url, const std::string& program) {
  while (!stop.stop_requested()) {
    int status = 0;
    // WNOHANG keeps the poll from blocking, so a stop request is noticed within about one
    // interval.
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      // A child ended by a signal has no exit code and is logged as -1.
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Log::warning("cannot open " + url + ": " + program + " found nothing to open it with (status " +
                     std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
      return;
    }
    if (done < 0 && errno != EINTR) return;
    std::this_thread::sleep_for(kWatchInterval);
  }
}

}  // namespace

bool XdgUrlOpener::open(const std::string& url) {
  std::string programArg = program_;
  std::string urlArg = url;
  char* argv[] = {programArg.data(), urlArg.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns the error number itself, so errno is not consulted.
  const int error = posix_spawnp(&child, program_.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::warning("cannot open " + url + ": cannot start " + program_ + " (" + std::strerror(error) + ")");
    return false;
  }
  std::erase_if(watchers_, [](const Watcher& watcher) { return watcher.done->load(); });
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::jthread thread([child, url, program = program_, done](const std::stop_token& stop) {
    watch(stop, child, url, program);
    done->store(true);
  });
  watchers_.push_back({std::move(done), std::move(thread)});
  return true;
}

}  // namespace engine

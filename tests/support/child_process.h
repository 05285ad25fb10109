#pragma once
// A program run by a test without a shell: its arguments go to it as they are, its standard
// output comes back on a pipe, and it can be killed at any moment.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

class ChildProcess {
 public:
  using Clock = std::chrono::steady_clock;

  /// Starts `program` with `args`; its standard error goes to `stderrPath` (or stays this
  /// process's when empty). `started()` says whether it could be started.
  ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& stderrPath = {}) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    if (!stderrPath.empty())
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    out_ = ends[0];
  }
  ~ChildProcess() {
    if (pid_ > 0) {
      kill();
      wait();
    }
    if (out_ >= 0) ::close(out_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }

  /// Appends to `text` what the program writes until `deadline`; false once its output has
  /// ended (it exited or was killed and everything it wrote has been read).
  bool readUntil(Clock::time_point deadline, std::string& text) { return read(deadline, text, false); }
  /// As readUntil, but returns as soon as `text` holds a whole line.
  bool readLine(Clock::time_point deadline, std::string& text) { return read(deadline, text, true); }

  void kill() const {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
  }
  /// Waits for the program to end and returns its wait status.
  int wait() {
    int status = 0;
    while (pid_ > 0 && ::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }

 private:
  bool read(Clock::time_point deadline, std::string& text, bool lineIsEnough) {
    while (out_ >= 0) {
      const auto left = std::max(std::chrono::nanoseconds(0), std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                                  deadline - Clock::now()));
      const timespec wait{static_cast<time_t>(left.count() / 1000000000), static_cast<long>(left.count() % 1000000000)};
      pollfd ready{out_, POLLIN, 0};
      const int count = ::ppoll(&ready, 1, &wait, nullptr);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) return true;
      char chunk[4096];
      const ssize_t got = ::read(out_, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ::close(out_);
        out_ = -1;
        break;
      }
      text.append(chunk, static_cast<std::size_t>(got));
      if (Clock::now() >= deadline || (lineIsEnough && text.find('\n') != std::string::npos)) return true;
    }
    return false;
  }

  pid_t pid_ = -1;
  int out_ = -1;
};

}  // namespace testing_support

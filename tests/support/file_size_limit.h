#pragma once
// A full disk that stops root as well: runs a body in a forked child whose files may not grow
// past a limit, and hands back the child's exit code.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace blobfall::testing {

/// Runs `body` in a child process whose files may not grow past `bytes`; returns the value
/// `body` returned as the child's exit code (0 to 255), or -1 when the child did not exit.
inline int exitCodeUnderFileSizeLimit(rlim_t bytes, const std::function<int()>& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace blobfall::testing

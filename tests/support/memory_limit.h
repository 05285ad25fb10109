#pragma once
// A machine short of memory: runs a body in a forked child whose address space may grow by
// at most a given number of bytes beyond what it holds at the fork, and hands back the
// child's exit code. The sanitizers reserve vast address ranges of their own, so under them
// such a limit cannot be set and `kMemoryLimitWorks` is false.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

namespace blobfall::testing {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kMemoryLimitWorks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kMemoryLimitWorks = false;
#else
inline constexpr bool kMemoryLimitWorks = true;
#endif
#else
inline constexpr bool kMemoryLimitWorks = true;
#endif

/// This process's address space in bytes (VmSize), or 0 when it cannot be read.
inline rlim_t addressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmSize:") {
      rlim_t kib = 0;
      status >> kib;
      return kib * 1024;
    }
  }
  return 0;
}

/// Runs `body` in a child whose address space may grow by `bytes` at most; returns what
/// `body` returned as the child's exit code (0 to 255), or -1 when the child did not exit.
inline int exitCodeUnderMemoryLimit(rlim_t bytes, const std::function<int()>& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    const rlim_t limit = addressSpaceInUse() + bytes;
    const rlimit space{limit, limit};
    if (setrlimit(RLIMIT_AS, &space) != 0) _exit(254);
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace blobfall::testing
